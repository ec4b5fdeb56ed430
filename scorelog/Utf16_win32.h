#pragma once

#include <string>
#include <string_view>

// Windows only. The score log keeps its paths as UTF-8 and hands them to Windows' wide (W)
// calls: an ANSI call would read and answer them in the system's code page, where a profile
// folder such as C:\Users\山田 has no name ("??") or another one (C:\Users\Lukasz for Łukasz).
namespace scorelog {

std::wstring utf16Of(std::string_view utf8);
std::string utf8Of(std::wstring_view utf16);

} // namespace scorelog
