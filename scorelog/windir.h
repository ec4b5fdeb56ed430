#pragma once

#include <string>

namespace scorelog {

// The directory that holds the score log, created when missing. On Linux, the user's data
// directory by the XDG rule followed by "KeyWright", or none (the empty text) for a user
// without a home directory; on Windows, the Windows directory.
std::string windir();

// The separator between a directory and a file name in the score log's path.
extern const char pathSeparator;

// The score log's own name, in whichever directory holds it.
extern const char logName[];

#ifndef _WIN32
// Makes each missing directory along `path`: 0, or the system's error number for the first
// that could not be made.
int makeDirectories(const std::string& path);
#endif

} // namespace scorelog
