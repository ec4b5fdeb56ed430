#pragma once

#include <string>

// Windows only. Windows keeps a standard user from writing to the Windows directory. For older
// programs (32-bit, with no execution level in a manifest) it sends such writes, and the reads
// that follow them, to the user's virtual store, %LOCALAPPDATA%\VirtualStore followed by the
// directory's path without its drive. This program, 64-bit, is not redirected, so it follows
// the same rules itself: a standard user keeps results where an older copy of the program kept
// theirs, and a machine whose Windows directory is writable keeps the log there.
namespace scorelog {

// The virtual store's folder for `directory` (C:\Windows gives ...\VirtualStore\Windows), or
// nothing when the user has no local application data folder.
std::string virtualStoreOf(const std::string& directory);

// The folder the log is read from: the store where it holds a log, else the Windows directory.
std::string logFolder(const std::string& windowsDirectory, const std::string& store);

// Makes the store the log's place, as Windows does before the first write that the Windows
// directory refuses: the store is created and the Windows directory's log, where there is one,
// copied into it (a log the store holds already stays). Returns the store's log; raises the
// input/output error of the step that failed.
std::string moveLogToStore(const std::string& windowsDirectory, const std::string& store);

} // namespace scorelog
