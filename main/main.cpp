#include "forms/Unit1.h"
#include "platform/desktop/WindowIcon.h"
#include "platform/system/Application.h"
#include "platform/system/RegionalSettings.h"
#include "scorelog/DateText.h"

int main(int, char** argv) {
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    // The desktop entry's name, which Wayland takes as the app id and X11 docks read too.
    application.setDesktopFileName(QStringLiteral("org.example.keywright"));
    application.setWindowIcon(platform::windowIcon());
    platform::followRegionalSettings(application, scorelog::setRegionalSettings);
    application.createForm(Unit1::main);
    return application.run();
}
