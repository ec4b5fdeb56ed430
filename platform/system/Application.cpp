#include "platform/system/Application.h"

#include "platform/controls/Form.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/Handler.h"
#include "platform/desktop/WholePixelFrames.h"

#include <QAbstractNativeEventFilter>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <cwchar>
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32
namespace {

// Windows announces changed regional settings to every top-level window as WM_SETTINGCHANGE
// with "intl" (Control Panel broadcasts it), which Qt 6.4 turns into no LocaleChange event.
class RegionalSettingsChange : public QAbstractNativeEventFilter {
public:
    explicit RegionalSettingsChange(const std::function<void()>& changed) : changed_(changed) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* msg = static_cast<const MSG*>(message);
        if (type == "windows_generic_MSG" && msg->message == WM_SETTINGCHANGE && msg->lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0 && changed_)
            changed_();
        return false; // Qt goes on with the message as ever
    }

private:
    const std::function<void()>& changed_;
};

} // namespace
#endif

namespace detail {
ProgramName::ProgramName(const char* argv0) : argv{const_cast<char*>(argv0), nullptr} {}
} // namespace detail

Application::Application(const char* argv0)
    : detail::DisplayGuard(), detail::ProgramName(argv0), QApplication(argc, argv) {
    detail::DisplayGuard::release();
    registerFontSubstitutes();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // The desktop's style, with every frame drawn whole at fractional scales.
    setStyle(new WholePixelFrames);
#endif
    // Popup menus are windows of their own and would take the toolkit's menu face (on Windows
    // "MS Shell Dlg", a serif under Wine): they take the windows' face instead.
    setFont(fontFor(FontRole::Window), "QMenu");
    // The main window alone decides when the program ends, however many others are open.
    setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    destroyForms();
}

Application* Application::instance() {
    return static_cast<Application*>(QCoreApplication::instance());
}

void Application::setTitle(const QString& title) {
    // The application name is the X window class. The display name is left unset: Qt would
    // append it to every window title, and each title must be exactly its window's caption.
    setApplicationName(title);
}

void Application::whenLocaleChanges(std::function<void()> handler) {
    localeChanged_ = std::move(handler);
#ifdef _WIN32
    if (!settingsFilter_) {
        settingsFilter_ = std::make_unique<RegionalSettingsChange>(localeChanged_);
        installNativeEventFilter(settingsFilter_.get());
    }
#endif
}

void Application::adopt(Form* form, bool show) {
    forms_.append(form);
    if (!mainForm_) {
        mainForm_ = form;
        form->whenClosed([this] { quit(); });
    }
    if (show)
        form->show();
}

int Application::run() {
    if (mainForm_)
        mainForm_->show();
    const int code = exec();
    endWhereTheToolkitWouldFail(code);
    destroyForms();
    return code;
}

// Held to the Qt it was seen with: an upgrade takes it away, to be put back only where the fault
// is seen again. Ending so skips what a sanitizer build checks at exit; its leaks are checked
// where the process ends in full, on X11 (on Wayland, Qt's client leaves libwayland's memory
// behind at exit anyway).
void Application::endWhereTheToolkitWouldFail(int code) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (!platformName().startsWith(QLatin1String("wayland"))) // any of Qt's Wayland clients
        return;
    // Every result is on the disk already: each append syncs before it returns.
    std::fflush(nullptr);
    std::_Exit(code);
#else
    Q_UNUSED(code);
#endif
}

void Application::destroyForms() {
    for (const auto& form : std::as_const(forms_))
        delete form.data();
    forms_.clear();
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange && localeChanged_)
        localeChanged_();
    return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace platform
