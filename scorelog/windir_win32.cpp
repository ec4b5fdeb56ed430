#include "scorelog/windir.h"

#include "scorelog/LogFile.h"
#include "scorelog/Utf16_win32.h"
#include "scorelog/VirtualStore.h"

#include <filesystem>
#include <iterator>
#include <memory>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace scorelog {

const char pathSeparator = '\\';

namespace {

std::string windowsDirectory() {
    wchar_t directory[500] = {};
    ::GetWindowsDirectoryW(directory, std::size(directory));
    return utf8Of(directory);
}

std::string inFolder(const std::string& folder, const char* name) {
    return folder + pathSeparator + name;
}

// A refusal the store answers: the folder's, of a log or of a file still to be made. A log
// marked read-only, or a directory in its place, is refused wherever it would be.
bool storeTakesOver(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(utf16Of(path).c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

} // namespace

std::string virtualStoreOf(const std::string& directory) {
    wchar_t* found = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found);
    const std::unique_ptr<wchar_t, decltype(&::CoTaskMemFree)> localData(found, &::CoTaskMemFree);
    if (result != S_OK)
        return {};
    // "C:\Windows" without its drive.
    const std::filesystem::path path(utf16Of(directory));
    return inFolder(utf8Of(localData.get()), "VirtualStore") + pathSeparator +
           utf8Of(path.relative_path().native());
}

std::string logFolder(const std::string& windowsDirectory, const std::string& store) {
    return !store.empty() && fileExists(inFolder(store, logName)) ? store : windowsDirectory;
}

std::string moveLogToStore(const std::string& windowsDirectory, const std::string& store) {
    const int made = ::SHCreateDirectoryExW(nullptr, utf16Of(store).c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
        throw inOutError(made);
    const std::string older = inFolder(windowsDirectory, logName);
    const std::string log = inFolder(store, logName);
    if (fileExists(older) && !::CopyFileW(utf16Of(older).c_str(), utf16Of(log).c_str(), TRUE) &&
        ::GetLastError() != ERROR_FILE_EXISTS)
        throw inOutError(static_cast<int>(::GetLastError()));
    return log;
}

std::string windir() {
    const std::string directory = windowsDirectory();
    return logFolder(directory, virtualStoreOf(directory));
}

std::string redirectedLog(const std::string& path, int code) {
    const std::string directory = windowsDirectory();
    const std::string store = virtualStoreOf(directory);
    // The message table's "File access denied" keeps Windows' own number.
    if (code != ERROR_ACCESS_DENIED || store.empty() || path != inFolder(directory, logName) ||
        !storeTakesOver(path))
        return {};
    return moveLogToStore(directory, store);
}

} // namespace scorelog
