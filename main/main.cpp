#include "forms/Unit1.h"
#include "platform/Application.h"

int main(int, char** argv) {
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    application.createForm(Unit1::main);
    return application.run();
}
