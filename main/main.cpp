#include "forms/Unit1.h"
#include "main/RegionalSettings.h"
#include "platform/Application.h"

#include "data/icons/keywright.xpm"

#include <QIcon>
#include <QPixmap>

int main(int, char** argv) {
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    application.setWindowIcon(QIcon(QPixmap(keywright_xpm)));
    program::followRegionalSettings(application);
    application.createForm(Unit1::main);
    return application.run();
}
