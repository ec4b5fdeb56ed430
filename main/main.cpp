#include "forms/Unit1.h"
#include "main/RegionalSettings.h"
#include "main/WindowIcon.h"
#include "platform/Application.h"

#include <QIcon>

int main(int, char** argv) {
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    // The desktop entry's name, which Wayland takes as the app id and X11 docks read too.
    application.setDesktopFileName(QStringLiteral("org.example.keywright"));
    application.setWindowIcon(program::windowIcon());
    program::followRegionalSettings(application);
    application.createForm(Unit1::main);
    return application.run();
}
