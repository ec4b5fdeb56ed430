#pragma once

#include <functional>
#include <string>

// Windows only. Windows keeps a standard user from writing to the Windows directory. For older
// programs (32-bit, with no execution level in a manifest) it sends such writes, and the reads
// that follow them, to the user's virtual store, %LOCALAPPDATA%\VirtualStore followed by the
// directory's path without its drive. This program, 64-bit, is not redirected, so it chooses the
// very folder that redirection would: a standard user keeps results where an older copy of the
// program kept theirs, and a machine whose Windows directory is writable keeps the log there.
namespace scorelog {

// The virtual store's folder for `directory` (C:\Windows gives ...\VirtualStore\Windows), or
// nothing when the user has no local application data folder.
std::string virtualStoreOf(const std::string& directory);

// Whether this user may add the log to `directory`, or append to the log already there.
bool mayWriteLogIn(const std::string& directory);

// The folder that holds the log, by the rules of redirection: the store, where it holds a log
// already; else the Windows directory, where the user may write the log there; else the store,
// created, with a copy of the Windows directory's log taken first, as Windows copies a file
// into the store before the first write to it.
std::string logFolder(const std::string& windowsDirectory, const std::string& store,
                      const std::function<bool(const std::string&)>& mayWrite);

} // namespace scorelog
