// A change of the regional settings while the program runs, announced as Control Panel
// announces it: WM_SETTINGCHANGE with "intl", broadcast to every top-level window. Runs on
// Windows' own platform, whose windows are the system's (the offscreen one has none), and so
// under Wine on an X server.
#include "platform/system/Application.h"
#include "platform/system/RegionalSettings.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <windows.h>

namespace {

std::wstring shortDate() {
    wchar_t pattern[80] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, 80);
    return pattern;
}

void broadcastIntl() {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                          SMTO_ABORTIFHUNG, 5000, &result);
}

// The user's short date pattern, changed for one test and put back after it.
class ChangedShortDate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(before_.empty()); }
    void TearDown() override {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, before_.c_str());
    }
    const std::wstring before_ = shortDate();
};

TEST_F(ChangedShortDate, IsReadAgainWhenWindowsAnnouncesIt) {
    QWidget window; // a top-level window of the system's, which the broadcast reaches
    window.show();
    std::string followed;
    int readings = 0;
    platform::followRegionalSettings(*platform::Application::instance(),
                                     [&](scorelog::RegionalSettings settings) {
                                         followed = settings.shortDatePattern;
                                         ++readings;
                                     });
    ASSERT_EQ(readings, 1);
    const std::string first = followed;

    // Changed here, as Control Panel changes it: Wine keeps the values a program has read
    // and does not read the registry again for another program's change.
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"yyyy-MM-dd"));
    broadcastIntl();
    EXPECT_GT(readings, 1);
    EXPECT_EQ(followed, "yyyy-MM-dd");
    EXPECT_NE(followed, first);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "windows");
    ::testing::InitGoogleTest(&argc, argv);
    platform::Application application(argv[0]);
    return RUN_ALL_TESTS();
}
