#include "GuiBench.h"

#include "platform/Application.h"

namespace bench {

int runWithApplication(int argc, char** argv, const std::vector<Ratio>& ratios) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    return runAndPrintRatios(argc, argv, ratios);
}

} // namespace bench
