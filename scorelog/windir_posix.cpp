#include "scorelog/windir.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scorelog {

const char pathSeparator = '/';

namespace {

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()))
        return user->pw_dir;
    return "/tmp";
}

// Makes each missing directory along `path`. A failure shows later, when the log is opened.
void makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}

} // namespace

std::string windir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::string base =
        (dataHome && dataHome[0] == '/') ? dataHome : homeDirectory() + "/.local/share";
    std::string directory = base + "/KeyWright";
    makeDirectories(directory);
    return directory;
}

} // namespace scorelog
