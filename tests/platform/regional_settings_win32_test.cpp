// The regional settings Windows gives for the locale that ctest runs this program in, named by
// KEYWRIGHT_TEST_LOCALE (Wine takes the locale from LC_ALL). The rows are Wine's tables.
#include "platform/system/RegionalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace {

struct Expected {
    const char* locale;
    const char* pattern;
    const char* separator;
    const char* sunday;
    const char* longSunday;
    const char* longMonday;
    const char* march;
    const char* longMarch;
    const char* longDecember;
    const char* ninthMarch1998;
};

constexpr Expected rows[] = {
    {"C.UTF-8", "M/d/yyyy", "/", "Sun", "Sunday", "Monday", "Mar", "March", "December", "3/9/1998"},
    {"de_DE", "d.M.yyyy", ".", "So.", "Sonntag", "Montag", "M\xc3\xa4r", "M\xc3\xa4rz", "Dezember",
     "9.3.1998"},
    {"en_GB", "dd/MM/yyyy", "/", "Sun", "Sunday", "Monday", "Mar", "March", "December",
     "09/03/1998"},
    {"ja_JP", "yyyy/M/d", "/", "\xe6\x97\xa5", "\xe6\x97\xa5\xe6\x9b\x9c\xe6\x97\xa5",
     "\xe6\x9c\x88\xe6\x9b\x9c\xe6\x97\xa5", "3\xe6\x9c\x88", "3\xe6\x9c\x88", "12\xe6\x9c\x88",
     "1998/3/9"},
};

TEST(SystemRegionalSettings, AreTheLocalesPatternNamesAndSeparatorInUtf8) {
    const char* locale = std::getenv("KEYWRIGHT_TEST_LOCALE");
    ASSERT_NE(locale, nullptr) << "ctest names the locale of each run";
    const Expected* row = nullptr;
    for (const Expected& candidate : rows)
        if (std::string_view(candidate.locale) == locale)
            row = &candidate;
    ASSERT_NE(row, nullptr) << "no expectations for " << locale;

    const scorelog::RegionalSettings settings = platform::systemRegionalSettings();
    EXPECT_EQ(settings.shortDatePattern, row->pattern);
    EXPECT_EQ(settings.dateSeparator, row->separator);
    EXPECT_EQ(settings.shortDayNames[0], row->sunday);
    EXPECT_EQ(settings.longDayNames[0], row->longSunday);
    EXPECT_EQ(settings.longDayNames[1], row->longMonday);
    EXPECT_EQ(settings.shortMonthNames[2], row->march);
    EXPECT_EQ(settings.longMonthNames[2], row->longMarch);
    EXPECT_EQ(settings.longMonthNames[11], row->longDecember);
    // The pattern as Windows gives it renders the date in the log's notation.
    EXPECT_EQ(scorelog::formatDate(settings.shortDatePattern, settings, {1998, 3, 9, 1}),
              row->ninthMarch1998);
}

} // namespace
