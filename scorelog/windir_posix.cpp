#include "scorelog/windir.h"

#include "scorelog/LogFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scorelog {

const char pathSeparator = '/';

namespace {

// The user's home: $HOME, else the user's entry in the password database. None at all gives
// no directory rather than a shared one, where another user could lay a trap for the log.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        return user->pw_dir;
    return {};
}

// Whether a directory on the way to the data folder keeps others from replacing what lies in it:
// root's or the user's, and writable by none else, or only in the sticky way of /tmp, where no
// one may move another's entry.
bool guardsItsEntries(const struct stat& folder) {
    return (folder.st_uid == 0 || folder.st_uid == ::getuid()) &&
           ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (folder.st_mode & S_ISVTX) != 0);
}

// The data folder as the path of no link that it really is, where it is the user's alone, as
// ssh asks of its folder: the user's own and writable by no one else, reached through
// directories that guard their entries; a link in its place counts only where the user made
// it. Else none (the empty text). Another user could otherwise plant the folder, with the log a
// link to a file of the user's that the next append would cut and add to. What is opened is
// the path that was checked, so that a link on the way there that another user swaps after the
// check (one of a folder of theirs) leads nowhere: no one else may change what that path holds.
std::string theUsersAlone(const std::string& folder) {
    struct stat entry {};
    if (::lstat(folder.c_str(), &entry) != 0 ||
        (S_ISLNK(entry.st_mode) && entry.st_uid != ::getuid()))
        return {};
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                           &std::free);
    struct stat status {};
    if (!real || ::lstat(real.get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    for (std::string path = real.get(); path.size() > 1;) {
        path.resize(std::max<std::size_t>(path.rfind('/'), 1));
        if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            !guardsItsEntries(status))
            return {};
    }
    return real.get();
}

} // namespace

int makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

std::string windir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome && dataHome[0] == '/')
        base = dataHome;
    else if (const std::string home = homeDirectory(); !home.empty())
        base = home + "/.local/share";
    else
        return {};
    const std::string directory = base + "/KeyWright";
    // What fails here, the append reports when it opens the log.
    if (makeDirectories(directory) != 0)
        return directory;
    std::string checked = theUsersAlone(directory);
    if (checked.empty())
        throw inOutError(EACCES);
    return checked;
}

std::string redirectedLog(const std::string&, int) {
    return {};
}

} // namespace scorelog
