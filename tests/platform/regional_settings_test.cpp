#include "platform/system/RegionalSettings.h"

#include "platform/system/Application.h"
#include "support/Printers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

constexpr scorelog::CivilDate ninthMarch1998{1998, 3, 9, 1};

TEST(RegionalSettings, TranslateTheLocalesShortDateIntoTheLogsNotation) {
    const struct {
        const char* locale;
        const char* pattern;
        const char* separator;
        const char* date;
    } cases[] = {
        {"en_US", "m/d/yy", "/", "3/9/98"},         {"en_GB", "dd/mm/yyyy", "/", "09/03/1998"},
        {"de_DE", "dd/mm/yy", ".", "09.03.98"},     {"ja_JP", "yyyy/mm/dd", "/", "1998/03/09"},
        {"nl_NL", "dd/mm/yyyy", "-", "09-03-1998"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QString name = QString::fromLatin1(c.locale);
        const auto settings =
            platform::regionalSettingsOf(QLocale(name), name + QStringLiteral(".UTF-8"));
        EXPECT_EQ(settings.shortDatePattern, c.pattern);
        EXPECT_EQ(settings.dateSeparator, c.separator);
        EXPECT_EQ(scorelog::formatDate(settings.shortDatePattern, settings, ninthMarch1998),
                  c.date);
    }
}

TEST(RegionalSettings, TheCAndPosixLocalesForDatesGiveTheDefaults) {
    const auto c = platform::regionalSettingsOf(QLocale::c(), QStringLiteral("C"));
    EXPECT_EQ(c.shortDatePattern, "m/d/yy");
    EXPECT_EQ(c.dateSeparator, "/");
    EXPECT_EQ(c.longDayNames[0], "Sunday");
    EXPECT_EQ(c.shortMonthNames[11], "Dec");
    // What counts is the locale of the dates, whatever the rest of the system speaks.
    for (const char* timeLocale : {"C.UTF-8", "POSIX", "", "C@euro", "xx_YY", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(timeLocale);
        const auto settings = platform::regionalSettingsOf(QLocale(QStringLiteral("en_GB")),
                                                           QString::fromLatin1(timeLocale));
        EXPECT_EQ(settings.shortDatePattern, "m/d/yy");
        EXPECT_EQ(settings.dateSeparator, "/");
    }
    const auto german = platform::regionalSettingsOf(QLocale(QStringLiteral("de_DE")),
                                                     QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(german.shortDatePattern, "dd/mm/yy");
}

TEST(RegionalSettings, NamesComeFromTheLocale) {
    const auto settings = platform::regionalSettingsOf(QLocale(QStringLiteral("de_DE")),
                                                       QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(settings.longDayNames[0], "Sonntag");
    EXPECT_EQ(settings.longDayNames[1], "Montag");
    EXPECT_EQ(settings.longMonthNames[2], "M\xc3\xa4rz");
    EXPECT_EQ(scorelog::formatDate("dddd, d. mmmm yyyy", settings, ninthMarch1998),
              "Montag, 9. M\xc3\xa4rz 1998");
}

TEST(RegionalSettings, AreReadAgainWhenTheSystemAnnouncesAChange) {
    const auto system = platform::systemRegionalSettings();
    scorelog::RegionalSettings stale;
    stale.shortDatePattern = "stale";
    scorelog::setRegionalSettings(stale);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(platform::Application::instance(), &change);
    EXPECT_EQ(scorelog::regionalSettings().shortDatePattern, system.shortDatePattern);
    EXPECT_EQ(scorelog::regionalSettings().dateSeparator, system.dateSeparator);
}

} // namespace
