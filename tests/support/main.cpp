#include "platform/system/Application.h"
#include "platform/system/RegionalSettings.h"
#include "scorelog/DateText.h"

#include <gtest/gtest.h>

// Every suite runs against the real application object, on Qt's headless platform unless the
// caller chose another.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A suite run on a screen of its own, which the offscreen platform reads from a file.
    if (qEnvironmentVariableIsSet("KEYWRIGHT_TEST_SCREEN"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + qgetenv("KEYWRIGHT_TEST_SCREEN"));
    // A suite run at a scale of the screen. Wine passes these on under names of our own.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR") &&
        qEnvironmentVariableIsSet("KEYWRIGHT_TEST_SCALE"))
        qputenv("QT_SCALE_FACTOR", qgetenv("KEYWRIGHT_TEST_SCALE"));
#ifdef _WIN32
    // The offscreen platform reads its fonts from a folder; Wine passes no QT_ variable on, so
    // the build names the folder under a name of its own.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR") &&
        qEnvironmentVariableIsSet("KEYWRIGHT_TEST_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("KEYWRIGHT_TEST_FONTDIR"));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    platform::followRegionalSettings(application, scorelog::setRegionalSettings);
    const int code = RUN_ALL_TESTS();
    platform::Application::endWhereTheToolkitWouldFail(code);
    return code;
}
