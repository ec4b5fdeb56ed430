/*
 * Maps errno values to the numbered input/output errors that the log code raises, several causes
 * sharing one number: a read-only file system (EROFS) and a directory (EISDIR) both give 5, access
 * denied.
 */
#include "scorelog/LogFile.h"

#include <cerrno>

namespace scorelog {

runtime::InOutError inOutError(int systemError) {
    switch (systemError) {
    case ENOENT:
        return runtime::InOutError(2);
    case ENAMETOOLONG:
    case EINVAL:
        return runtime::InOutError(3);
    case EMFILE:
    case ENFILE:
        return runtime::InOutError(4);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return runtime::InOutError(5);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return runtime::InOutError(101);
    default:
        return runtime::InOutError::unknown(systemError);
    }
}

} // namespace scorelog
