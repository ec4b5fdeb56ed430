#include "scorelog/Utf16_win32.h"

#include <climits>
#include <windows.h>

namespace scorelog {

std::wstring utf16Of(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring text(utf8.size(), L'\0');
    text.resize(std::size_t(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), size)));
    return text;
}

std::string utf8Of(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX / 3)
        return {};
    const int size = static_cast<int>(utf16.size());
    std::string text(utf16.size() * 3, '\0');
    text.resize(std::size_t(::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(),
                                                  int(text.size()), nullptr, nullptr)));
    return text;
}

} // namespace scorelog
