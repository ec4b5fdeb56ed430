#include "scorelog/LogFile.h"

#include <windows.h>

namespace scorelog {

// Windows numbers its refusals as the message table does, so 2 to 5 and 32 keep their
// numbers; a locked range counts as a file held by another program, and the two ways a disk
// runs out of room are renamed.
runtime::InOutError inOutError(int systemError) {
    switch (systemError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return runtime::InOutError(systemError);
    case ERROR_LOCK_VIOLATION:
        return runtime::InOutError(inUseByAnotherProgram);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return runtime::InOutError(101);
    default:
        return runtime::InOutError::unknown(systemError);
    }
}

} // namespace scorelog
