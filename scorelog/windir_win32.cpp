#include "scorelog/windir.h"

#include "scorelog/VirtualStore.h"

#include <filesystem>
#include <system_error>

#include <shlobj.h>
#include <windows.h>

namespace scorelog {

const char pathSeparator = '\\';

namespace {

std::string windowsDirectory() {
    char directory[MAX_PATH] = {};
    ::GetWindowsDirectoryA(directory, sizeof directory);
    return directory;
}

std::string inFolder(const std::string& folder, const char* name) {
    return folder + pathSeparator + name;
}

bool isFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Only a refusal counts: a log that another program holds just now is still the one to use.
bool refused(HANDLE handle) {
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    return ::GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace

std::string virtualStoreOf(const std::string& directory) {
    char localData[MAX_PATH] = {};
    if (::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, localData) !=
        S_OK)
        return {};
    // "C:\Windows" without its drive.
    const std::filesystem::path path(directory);
    return inFolder(localData, "VirtualStore") + pathSeparator + path.relative_path().string();
}

bool mayWriteLogIn(const std::string& directory) {
    const std::string log = inFolder(directory, logName);
    if (isFile(log)) // opened as an append opens it
        return !refused(::CreateFileA(log.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // No log yet: whether a new file may be made there, tried with one that leaves at once.
    char probe[MAX_PATH] = {};
    if (::GetTempFileNameA(directory.c_str(), "kw", 0, probe) == 0)
        return ::GetLastError() != ERROR_ACCESS_DENIED;
    ::DeleteFileA(probe);
    return true;
}

std::string logFolder(const std::string& windowsDirectory, const std::string& store,
                      const std::function<bool(const std::string&)>& mayWrite) {
    if (store.empty())
        return windowsDirectory;
    if (isFile(inFolder(store, logName)))
        return store;
    if (mayWrite(windowsDirectory))
        return windowsDirectory;
    std::error_code ignored;
    std::filesystem::create_directories(store, ignored);
    const std::string older = inFolder(windowsDirectory, logName);
    if (isFile(older))
        ::CopyFileA(older.c_str(), inFolder(store, logName).c_str(), TRUE);
    return store;
}

std::string windir() {
    const std::string directory = windowsDirectory();
    return logFolder(directory, virtualStoreOf(directory), mayWriteLogIn);
}

} // namespace scorelog
