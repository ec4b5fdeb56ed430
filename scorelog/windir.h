#pragma once

#include <string>

namespace scorelog {

// The directory the score log is read from. On Linux, the user's data directory by the XDG rule
// followed by "KeyWright", created when missing and given as the path it really is, with no
// link on the way, or none (the empty text) for a user without a home directory; a folder that
// is not the user's alone (another's, or writable by others) is refused with "File access
// denied". On Windows, the user's virtual store where it holds a log
// (see VirtualStore.h), else the Windows directory.
std::string windir();

// Where an append goes that `path` refused with the input/output error `code`: on Windows, for
// the Windows directory's log refused as access denied (5), the virtual store's log, with the
// older log copied in first; otherwise nowhere (the empty text), and the refusal stands.
std::string redirectedLog(const std::string& path, int code);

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
