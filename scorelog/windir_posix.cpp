#include "scorelog/windir.h"

#include <cerrno>
#include <cstdlib>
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
    std::string directory = base + "/KeyWright";
    makeDirectories(directory); // what fails here, the append reports when it opens the log
    return directory;
}

std::string redirectedLog(const std::string&, int) {
    return {};
}

} // namespace scorelog
