#include "GuiBench.h"

#include "platform/system/Application.h"

namespace bench {

int runWithApplication(int argc, char** argv, const std::vector<Ratio>& ratios) {
#ifndef _WIN32
    // On Windows the system's own platform is the one to measure (Wine passes no QT_ variable).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    return runAndPrintRatios(argc, argv, ratios);
}

} // namespace bench
