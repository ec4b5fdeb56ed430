#include "scorelog/LogFile.h"

#include "runtime/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scorelog {

namespace {

[[noreturn]] void fail() {
    throw inOutError(errno);
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

LogFile::LogFile(const std::string& path, Mode mode) {
    const int flags = mode == Mode::Append ? O_RDWR | O_CREAT : O_RDONLY;
    do
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        fail();
    // Another copy of the tutor appending at the same moment waits here until this one has
    // closed the file, so that no line is lost or interleaved.
    if (mode == Mode::Append) {
        int locked;
        do
            locked = ::flock(fd_, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            throw inOutError(error);
        }
    }
}

LogFile::~LogFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t LogFile::size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        fail();
    return status.st_size;
}

std::string LogFile::readAt(std::int64_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, count - done, offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail();
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::size_t LogFile::readNext(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, capacity);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            fail();
    }
}

void LogFile::writeAt(std::int64_t offset, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            fail();
        done += static_cast<std::size_t>(put);
    }
}

void LogFile::truncate(std::int64_t size) {
    while (::ftruncate(fd_, size) != 0) {
        if (errno != EINTR)
            fail();
    }
}

void LogFile::sync() {
    if (::fsync(fd_) != 0 && errno != EINVAL) // EINVAL: the file system keeps nothing to sync
        fail();
}

void LogFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        fail();
}

} // namespace scorelog
