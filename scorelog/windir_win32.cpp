#include "scorelog/windir.h"

#include <windows.h>

namespace scorelog {

const char pathSeparator = '\\';

std::string windir() {
    char directory[500] = {};
    ::GetWindowsDirectoryA(directory, sizeof directory);
    return directory;
}

} // namespace scorelog
