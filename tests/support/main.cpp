#include "main/RegionalSettings.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

// Every suite runs against the real application object, on Qt's headless platform unless the
// caller chose another.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    program::followRegionalSettings(application);
    return RUN_ALL_TESTS();
}
