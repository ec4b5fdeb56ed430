/*
 * Tests how formatDate turns a pattern, the regional settings and a date into text. The order of
 * the elements comes from the pattern, the names and the separator from the settings. Each test
 * starts from default RegionalSettings and changes just the fields it is about, so the other
 * expected strings lean on the defaults that the last test pins.
 */
#include "scorelog/DateText.h"

#include <gtest/gtest.h>

namespace {

using scorelog::CivilDate;
using scorelog::formatDate;
using scorelog::RegionalSettings;

// The fourth field is the weekday counted from Sunday as 0, so 1 is Monday and 6 Saturday. It is
// written by hand and has to agree with the date beside it.
constexpr CivilDate ninthMarch1998{1998, 3, 9, 1};   // a Monday
constexpr CivilDate christmas2001{2001, 12, 25, 2};  // a Tuesday
constexpr CivilDate firstJanuary2005{2005, 1, 1, 6}; // a Saturday

TEST(DateText, RendersEveryPatternElement) {
    const RegionalSettings english;
    // The length of a run of one letter decides the form, whatever its case. From three y's on the
    // year is written in full, and from four d's or m's on the name is, so mmmmmm still gives
    // January.
    const struct {
        const char* pattern;
        CivilDate date;
        const char* text;
    } cases[] = {
        // The default pattern.
        {"m/d/yy", ninthMarch1998, "3/9/98"},
        {"m/d/yy", christmas2001, "12/25/01"},
        // Day, month and year elements, in either case.
        {"d", ninthMarch1998, "9"},
        {"dd", ninthMarch1998, "09"},
        {"DD", christmas2001, "25"},
        {"ddd", ninthMarch1998, "Mon"},
        {"dddd", christmas2001, "Tuesday"},
        {"DdDd", firstJanuary2005, "Saturday"},
        {"m", ninthMarch1998, "3"},
        {"mm", ninthMarch1998, "03"},
        {"MM", christmas2001, "12"},
        {"mmm", ninthMarch1998, "Mar"},
        {"mmmm", christmas2001, "December"},
        {"mmmmmm", firstJanuary2005, "January"},
        {"y", ninthMarch1998, "98"},
        {"yy", firstJanuary2005, "05"},
        {"yyy", ninthMarch1998, "1998"},
        {"yyyy", christmas2001, "2001"},
        {"YYYYYY", firstJanuary2005, "2005"},
        {"M/D/YYYY", ninthMarch1998, "3/9/1998"},
        // Quoted text, in single or double quotes, stands as it is.
        {"d 'of' mmmm", ninthMarch1998, "9 of March"},
        {"\"day\" d", ninthMarch1998, "day 9"},
        {"'d/m' d", ninthMarch1998, "d/m 9"},
        {"\"it's\" yy", ninthMarch1998, "it's 98"},
        {"'open", ninthMarch1998, "open"},
        // Any other character stands for itself.
        {"dd.mm.yyyy", ninthMarch1998, "09.03.1998"},
        {"yyyy-mm-dd", christmas2001, "2001-12-25"},
        {"[d] x, q!", ninthMarch1998, "[9] x, q!"},
        {"", ninthMarch1998, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDate(c.pattern, english, c.date), c.text);
    }
}

TEST(DateText, UsesTheSeparatorsFirstCharacterAndTheSettingsNames) {
    RegionalSettings german;
    german.dateSeparator = ".-";
    german.shortDayNames[1] = "Mo.";
    german.longMonthNames[2] = "M\xc3\xa4rz";
    EXPECT_EQ(formatDate("d/m/yyyy", german, ninthMarch1998), "9.3.1998");
    EXPECT_EQ(formatDate("ddd, d. mmmm", german, ninthMarch1998), "Mo., 9. M\xc3\xa4rz");

    RegionalSettings wide;
    wide.dateSeparator = "\xe5\xb9\xb4x"; // a character of three bytes
    // The expected text is split into two literals because a 3 straight after \xb4 would be read
    // as one more digit of the hex escape.
    EXPECT_EQ(formatDate("yyyy/m", wide, ninthMarch1998), "1998\xe5\xb9\xb4"
                                                          "3");
}

TEST(DateText, EndsAfter256Characters) {
    RegionalSettings wide;
    wide.longMonthNames[2] = std::string(300, 'M');
    EXPECT_EQ(formatDate("mmmm", wide, ninthMarch1998), std::string(256, 'M'));
    // The cap covers the whole result, not each element: the 9 and the space use two characters,
    // which leaves 254 for the name.
    EXPECT_EQ(formatDate("d mmmm", wide, ninthMarch1998), "9 " + std::string(254, 'M'));
    EXPECT_EQ(formatDate(std::string(256, 'x') + "d", wide, ninthMarch1998), std::string(256, 'x'));

    // Characters count, not bytes: a name of three-byte characters is cut between two of them.
    wide.longDayNames[1].clear();
    for (int i = 0; i < 300; ++i)
        wide.longDayNames[1] += "\xe5\xb9\xb4";
    // The name holds 300 characters in 900 bytes; 256 of them make 768 bytes.
    const std::string capped = formatDate("dddd", wide, ninthMarch1998);
    EXPECT_EQ(capped.size(), 3u * 256u);
    EXPECT_EQ(capped, wide.longDayNames[1].substr(0, 3 * 256));
}

TEST(DateText, DefaultsToMonthDayYearWithASlash) {
    const RegionalSettings defaults;
    EXPECT_EQ(defaults.shortDatePattern, "m/d/yy");
    EXPECT_EQ(defaults.dateSeparator, "/");
}

} // namespace
