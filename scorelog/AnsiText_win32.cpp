/*
 * Converts text in two steps, each into a buffer sized for the worst case, so no measuring call
 * comes first.
 */
#include "scorelog/LineText.h"

#include <climits>
#include <windows.h>

namespace scorelog {

// Through the system's ANSI code page to UTF-16, and on to UTF-8.
std::string utf8FromAnsi(std::string_view bytes) {
    // The bound keeps three times the size within an int; longer input comes back unconverted.
    if (bytes.empty() || bytes.size() > INT_MAX / 3)
        return std::string(bytes);
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size(), L'\0');
    const int characters = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), size);
    // One UTF-16 unit needs at most three bytes.
    std::string text(std::size_t(characters) * 3, '\0');
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), characters, text.data(),
                                             int(text.size()), nullptr, nullptr);
    text.resize(std::size_t(length));
    return text;
}

} // namespace scorelog
