#include "scorelog/LineText.h"
#include "scorelog/Utf16_win32.h"

#include <climits>
#include <windows.h>

namespace scorelog {

// Through the system's ANSI code page to UTF-16, and on to UTF-8.
std::string utf8FromAnsi(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX / 3)
        return std::string(bytes);
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size(), L'\0');
    wide.resize(std::size_t(::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), size)));
    return utf8Of(wide);
}

} // namespace scorelog
