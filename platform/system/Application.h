#pragma once

#include "platform/controls/Form.h"
#include "platform/system/DisplayGuard.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;

namespace platform {

namespace detail {
// Qt keeps a reference to argc and argv for the whole run, so they must outlive the
// QApplication base; a base class constructed before it holds them.
struct ProgramName {
    explicit ProgramName(const char* argv0);
    int argc = 1;
    char* argv[2] = {};
};
} // namespace detail

// The application object: owns every window it creates, runs the event loop, and shows the
// error display for an error that ends a handler, after which the program goes on.
class Application : private detail::DisplayGuard, private detail::ProgramName, public QApplication {
public:
    // Only the program's name is passed on: the program takes no options.
    explicit Application(const char* argv0);
    ~Application() override;

    static Application* instance();

    // The name under which the desktop shows the program, and the caption of its boxes.
    QString title() const { return applicationName(); }
    void setTitle(const QString& title);

    // Creates a window of class T owned by the application and stores it in `reference`.
    // The first window created becomes the main window; closing it ends the program. A window
    // whose layout marks it visible shows at once.
    template <class T> void createForm(QPointer<T>& reference) {
        auto* form = new T;
        reference = form;
        adopt(form, form->visibleAtCreation());
    }

    // Shows the main window, dispatches events until the main window closes, then destroys
    // every window the application owns. Returns the exit code.
    int run();

    // Ends the process with `code`, the windows still open, where taking them down or
    // destroying the application object would fail: on Wayland, Qt 6.4's client may wait for
    // ever in ~QWaylandDisplay for its event thread, and ending a window's surface may race its
    // event thread (seen with 6.4.2; see afterFramesDone). Elsewhere, and with a later Qt, it
    // returns.
    static void endWhereTheToolkitWouldFail(int code);

    void destroyForms();
    Form* mainForm() const { return mainForm_; }

    // Runs `handler` whenever the system announces a change of its regional settings: Qt's
    // LocaleChange, and on Windows the system's own message, which Qt passes on as none.
    void whenLocaleChanges(std::function<void()> handler);

    // Shows the error display for an error that ends whatever an event reaches, as
    // runHandler does for the handlers.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Passes on the system's announcement of changed regional settings.
    bool event(QEvent* event) override;

private:
    void adopt(Form* form, bool show);

    QList<QPointer<Form>> forms_;
    QPointer<Form> mainForm_;
    std::function<void()> localeChanged_;
    std::unique_ptr<QAbstractNativeEventFilter> settingsFilter_; // Windows' announcement
};

} // namespace platform
