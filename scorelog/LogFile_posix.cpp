#include "scorelog/LogFile.h"

#include "runtime/errors.h"
#include "scorelog/windir.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace scorelog {

namespace {

[[noreturn]] void fail() {
    throw inOutError(errno);
}

// A write past a file-size limit would end the program by a signal, in the middle of an
// append. Ignored, it makes the write fail instead, and the append puts the file back.
class SizeLimitSignalIgnored {
public:
    SizeLimitSignalIgnored() {
        // A signal's handling belongs to the whole process, so the former setting is saved here
        // and put back as soon as the write or truncation is over.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~SizeLimitSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }
    SizeLimitSignalIgnored(const SizeLimitSignalIgnored&) = delete;
    SizeLimitSignalIgnored& operator=(const SizeLimitSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

int openFile(const std::string& path, int flags) {
    int fd;
    // An open interrupted by a signal is tried again; O_CLOEXEC keeps the descriptor from passing
    // to a program started by exec.
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "logs/a.txt" gives "logs"; a bare name or a file directly under the root gives an empty
    // text, as there is no directory to make.
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// Without O_NONBLOCK a FIFO in the log's place would hold the open until some program wrote
// to it.
void LogFile::open(const std::string& path, Mode mode) {
    if (mode == Mode::Read) {
        handle_ = openFile(path, O_RDONLY);
        if (handle_ < 0)
            fail();
        return;
    }
    handle_ = openFile(path, O_RDWR | O_CREAT);
    if (handle_ < 0 && errno == ENOENT) {
        // The directory is missing: making it again tells why it could not be made before.
        const std::string directory = directoryOf(path);
        if (const int error = directory.empty() ? ENOENT : makeDirectories(directory))
            throw inOutError(error);
        handle_ = openFile(path, O_RDWR | O_CREAT);
    }
    if (handle_ < 0)
        fail();
}

void LogFile::refuseAllButARegularFile() {
    struct stat status {};
    // Asks the open descriptor and not the path, so the answer holds for the very file that was
    // opened.
    if (::fstat(handle_, &status) != 0)
        fail();
    if (!S_ISREG(status.st_mode))
        throw runtime::InOutError(5);
}

bool LogFile::tryLock() {
    for (;;) {
        if (::flock(handle_, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EWOULDBLOCK)
            return false;
        if (errno != EINTR)
            fail();
    }
}

bool LogFile::release(Handle handle) noexcept {
    // After EINTR the descriptor is closed all the same.
    return ::close(handle) == 0 || errno == EINTR;
}

void LogFile::closeQuietly() noexcept {
    if (handle_ != noHandle)
        release(handle_);
    handle_ = noHandle;
}

std::int64_t LogFile::size() const {
    struct stat status {};
    if (::fstat(handle_, &status) != 0)
        fail();
    return status.st_size;
}

std::string LogFile::readAt(std::int64_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    // pread may give fewer bytes than asked, so only a 0 means the end of the file: 10 bytes asked
    // at offset 95 of a 100-byte file come back as 5.
    while (done < count) {
        const ssize_t got = ::pread(handle_, bytes.data() + done, count - done, offset + done);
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

std::size_t LogFile::readSome(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(handle_, buffer, capacity);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            fail();
    }
}

void LogFile::writeAt(std::int64_t offset, std::string_view bytes) {
    const SizeLimitSignalIgnored ignored;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(handle_, bytes.data() + done, bytes.size() - done, offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            fail();
        // A partial write is continued behind what was stored: of 100 bytes for offset 500, 60
        // stored leave 40 for offset 560.
        done += static_cast<std::size_t>(put);
    }
}

void LogFile::truncate(std::int64_t size) {
    const SizeLimitSignalIgnored ignored;
    while (::ftruncate(handle_, size) != 0) {
        if (errno != EINTR)
            fail();
    }
}

void LogFile::sync() {
    if (::fsync(handle_) != 0 && errno != EINVAL) // EINVAL: the file system keeps nothing to sync
        fail();
}

void LogFile::close() {
    // The member is emptied before the result is known, so if this throws, the destructor cannot
    // close the same number again, which may by then belong to another file.
    if (!release(std::exchange(handle_, noHandle)))
        fail();
}

} // namespace scorelog
