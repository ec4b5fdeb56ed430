/*
 * Turns a calendar date into text under a pattern. formatDate walks the pattern once from left to
 * right, hands each run of d, m or y letters to the helper for that element, copies quoted text
 * and other characters, and shortens the finished text last. The current settings live in one
 * function-local static, which setRegionalSettings overwrites and todayText reads afresh on each
 * call.
 */
#include "scorelog/DateText.h"

#include <ctime>

namespace scorelog {

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string twoDigits(int value) {
    // Keeps the last two digits and pads with a zero: 5 gives "05", 123 gives "23".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string fourDigits(int value) {
    return twoDigits(value / 100) + twoDigits(value % 100);
}

// The first character of a UTF-8 text: its lead byte and the continuation bytes behind it.
std::string_view firstCharacter(std::string_view text) {
    // An empty text has no first character, so an empty date separator makes a slash in the
    // pattern vanish.
    std::size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(0, end);
}

std::string dayElement(std::size_t run, const RegionalSettings& settings, const CivilDate& date) {
    switch (run) {
    case 1:
        return std::to_string(date.day);
    case 2:
        return twoDigits(date.day);
    case 3:
        // Weekdays count from 0 and index the names directly, while months count from 1 and need
        // one taken off, so the date must keep to the ranges of CivilDate.
        return settings.shortDayNames[date.weekday];
    default:
        return settings.longDayNames[date.weekday];
    }
}

std::string monthElement(std::size_t run, const RegionalSettings& settings, const CivilDate& date) {
    switch (run) {
    case 1:
        return std::to_string(date.month);
    case 2:
        return twoDigits(date.month);
    case 3:
        return settings.shortMonthNames[date.month - 1];
    default:
        return settings.longMonthNames[date.month - 1];
    }
}

std::string yearElement(std::size_t run, const CivilDate& date) {
    return run <= 2 ? twoDigits(date.year % 100) : fourDigits(date.year);
}

// The first `count` characters of a UTF-8 text, never a character cut in two.
std::string firstCharacters(std::string text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen)
        end += firstCharacter(std::string_view(text).substr(end)).size();
    text.resize(end);
    return text;
}

RegionalSettings& currentSettings() {
    static RegionalSettings settings;
    return settings;
}

} // namespace

std::string formatDate(std::string_view pattern, const RegionalSettings& settings,
                       const CivilDate& date) {
    std::string text;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes the text, so the other kind can stand inside it.
            // Without a closing quote the text runs to the end of the pattern.
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            text += pattern.substr(i + 1, end - i - 1);
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        const char letter = lowerAscii(c);
        if (letter == 'd' || letter == 'm' || letter == 'y') {
            std::size_t run = 1;
            // Case does not split a run: for 5 March 2024, "dd/Mm/yyy" has runs of 2, 2 and 3 and
            // gives "05/03/2024" with the default separator.
            while (i + run < pattern.size() && lowerAscii(pattern[i + run]) == letter)
                ++run;
            text += letter == 'd'   ? dayElement(run, settings, date)
                    : letter == 'm' ? monthElement(run, settings, date)
                                    : yearElement(run, date);
            i += run;
            continue;
        }
        if (c == '/')
            text += firstCharacter(settings.dateSeparator);
        else
            text += c;
        ++i;
    }
    return firstCharacters(std::move(text), maxDateLength);
}

const RegionalSettings& regionalSettings() {
    return currentSettings();
}

void setRegionalSettings(RegionalSettings settings) {
    currentSettings() = std::move(settings);
}

CivilDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

std::string todayText() {
    return formatDate(regionalSettings().shortDatePattern, regionalSettings(), today());
}

} // namespace scorelog
