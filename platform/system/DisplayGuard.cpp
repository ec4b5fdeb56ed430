#include "platform/system/DisplayGuard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Without a display Qt reports a few warnings and then aborts from its platform plugin. While
// the application object is being built, messages are held back; a fatal one becomes a single
// line that says what to do, and the others are passed on once the application stands.
namespace platform::detail {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

// What to do about it, in the terms of each system.
#ifdef _WIN32
constexpr auto noDisplay = "keywright: its windows could not be shown. Start it from the desktop "
                           "of a signed-in user.\n";
#else
constexpr auto noDisplay = "keywright: no display could be opened. Start it in a desktop session, "
                           "or set DISPLAY to a running X server (for example: xvfb-run "
                           "keywright).\n";
#endif

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplay, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

} // namespace

DisplayGuard::DisplayGuard() {
    previousHandler = qInstallMessageHandler(holdMessage);
}

void DisplayGuard::release() {
    qInstallMessageHandler(previousHandler);
    for (const auto& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace platform::detail
