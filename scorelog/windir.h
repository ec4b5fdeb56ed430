#pragma once

#include <string>

namespace scorelog {

// The directory that holds the score log, created when missing. On Linux, the user's data
// directory by the XDG rule followed by "KeyWright"; on Windows, the Windows directory.
std::string windir();

// The separator between a directory and a file name in the score log's path.
extern const char pathSeparator;

} // namespace scorelog
