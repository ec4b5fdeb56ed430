#pragma once

#include <array>
#include <string>
#include <string_view>

// The date of a score log line, rendered from the system's regional settings.
namespace scorelog {

struct CivilDate {
    int year;
    int month;   // 1 to 12
    int day;     // 1 to 31
    int weekday; // 0 for Sunday to 6 for Saturday
};

// The regional settings for dates, in the score log's pattern notation. Names are UTF-8.
struct RegionalSettings {
    std::string shortDatePattern = "m/d/yy";
    std::string dateSeparator = "/"; // only its first character is used
    std::array<std::string, 7> shortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
};

// Renders `date` by `pattern`: d, dd, ddd, dddd or more (day, two-digit day, short and long day
// name), m, mm, mmm, mmmm or more (month likewise), y or yy (two-digit year), yyy or more
// (four-digit year), "/" (the date separator), text in single or double quotes (the text
// itself); letters in either case; any other character stands for itself. The text ends after
// `maxDateLength` characters.
inline constexpr std::size_t maxDateLength = 256;
std::string formatDate(std::string_view pattern, const RegionalSettings& settings,
                       const CivilDate& date);

// The settings the score log dates its lines with, as the system last announced them.
const RegionalSettings& regionalSettings();
void setRegionalSettings(RegionalSettings settings);

// Today's date on the local clock.
CivilDate today();

// Today's date rendered with the current regional settings.
std::string todayText();

} // namespace scorelog
