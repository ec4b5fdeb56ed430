// Renders arbitrary patterns with arbitrary dates and separators, and holds the text to the
// renderer's bounds: every element yields at most its longest name.
#include "scorelog/DateText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const scorelog::CivilDate date{1 + data[0] % 9999 + data[1] * 40 % 9999 / 10, 1 + data[1] % 12,
                                   1 + data[2] % 31, data[3] % 7};
    scorelog::RegionalSettings settings;
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t split = rest.empty() ? 0 : std::size_t(rest[0]) % 4;
    settings.dateSeparator = std::string(rest.substr(rest.empty() ? 0 : 1, split));
    const std::string_view pattern = rest.substr(std::min(rest.size(), 1 + split));

    const std::string text = scorelog::formatDate(pattern, settings, date);
    constexpr std::size_t longestElement = 9; // "September", "Wednesday"
    if (text.size() > pattern.size() * longestElement + 4)
        std::abort();
    return 0;
}
