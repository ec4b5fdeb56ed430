#include "platform/system/RegionalSettings.h"

#include <windows.h>

namespace platform {

namespace {

// Replaces `setting` by one field of the locale, as UTF-8, where the locale has it. The wide
// call is the one to use: the narrow one answers in the ANSI code page (1252 for German names,
// 932 for Japanese ones), and the settings hold UTF-8.
void take(std::string& setting, LCID locale, LCTYPE field) {
    wchar_t text[128];
    const int length = ::GetLocaleInfoW(locale, field, text, 128); // with its terminating zero
    if (length <= 1)
        return;
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text, length - 1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return;
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length - 1, utf8.data(), bytes, nullptr, nullptr);
    setting = std::move(utf8);
}

} // namespace

// What the locale does not give keeps the score log's default.
scorelog::RegionalSettings systemRegionalSettings() {
    const LCID locale = ::GetSystemDefaultLCID();
    scorelog::RegionalSettings settings;
    take(settings.shortDatePattern, locale, LOCALE_SSHORTDATE);
    take(settings.dateSeparator, locale, LOCALE_SDATE);
    for (int day = 0; day < 7; ++day) {
        const int fromMonday = (day + 6) % 7; // Windows names Monday first, the log Sunday
        take(settings.shortDayNames[day], locale, LOCALE_SABBREVDAYNAME1 + fromMonday);
        take(settings.longDayNames[day], locale, LOCALE_SDAYNAME1 + fromMonday);
    }
    for (int month = 0; month < 12; ++month) {
        take(settings.shortMonthNames[month], locale, LOCALE_SABBREVMONTHNAME1 + month);
        take(settings.longMonthNames[month], locale, LOCALE_SMONTHNAME1 + month);
    }
    return settings;
}

} // namespace platform
