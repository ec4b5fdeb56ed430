#include "scorelog/LogFile.h"

#include "runtime/errors.h"

#include <algorithm>
#include <utility>
#include <windows.h>

namespace scorelog {

namespace {

[[noreturn]] void fail() {
    throw inOutError(static_cast<int>(::GetLastError()));
}

[[noreturn]] void failWith(DWORD error) {
    throw inOutError(static_cast<int>(error));
}

// Windows locks are mandatory: locking the text itself would make the score viewer's reads fail
// while an append is under way. The appends lock one byte far past any text instead, which
// serialises them as an advisory lock would and leaves reading free.
OVERLAPPED lockPlace() {
    OVERLAPPED place{};
    place.Offset = 0xFFFFFFFE;
    place.OffsetHigh = 0x7FFFFFFF;
    return place;
}

OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

// One call moves at most this much, so that a count always fits a DWORD.
DWORD portion(std::size_t left) {
    return static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
}

bool isReadOnly(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace

bool fileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void LogFile::open(const std::string& path, Mode mode) {
    const bool append = mode == Mode::Append;
    // Both modes let others read and write, so that a reader never keeps an append out.
    const HANDLE handle =
        ::CreateFileA(path.c_str(), append ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      append ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail();
    handle_ = handle;
    // Windows refuses to write a read-only file whoever asks. Wine keeps the attribute as the
    // Unix write permission, which root passes, so it is checked on the handle as well.
    if (append && isReadOnly(handle)) {
        closeQuietly();
        failWith(ERROR_ACCESS_DENIED);
    }
}

// A device or a pipe under the log's name is no log.
void LogFile::refuseAllButARegularFile() {
    if (::GetFileType(handle_) != FILE_TYPE_DISK)
        throw runtime::InOutError(5);
}

bool LogFile::tryLock() {
    OVERLAPPED place = lockPlace();
    if (::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place))
        return true;
    if (::GetLastError() == ERROR_LOCK_VIOLATION || ::GetLastError() == ERROR_IO_PENDING)
        return false;
    fail();
}

// Windows may give a closed handle's locks back some time after the close, so the lock goes
// first. A handle that holds none refuses the unlock, which is of no account.
bool LogFile::release(Handle handle) noexcept {
    OVERLAPPED place = lockPlace();
    ::UnlockFileEx(handle, 0, 1, 0, &place);
    return ::CloseHandle(handle);
}

void LogFile::closeQuietly() noexcept {
    if (handle_ != noHandle)
        release(handle_);
    handle_ = noHandle;
}

std::int64_t LogFile::size() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_, &size))
        fail();
    return size.QuadPart;
}

std::string LogFile::readAt(std::int64_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED place = at(offset + std::int64_t(done));
        DWORD got = 0;
        if (!::ReadFile(handle_, bytes.data() + done, portion(count - done), &got, &place)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) // a read from an offset at the end
                break;
            fail();
        }
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

std::size_t LogFile::readSome(char* buffer, std::size_t capacity) {
    DWORD got = 0;
    if (!::ReadFile(handle_, buffer, portion(capacity), &got, nullptr))
        fail();
    return got;
}

void LogFile::writeAt(std::int64_t offset, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED place = at(offset + std::int64_t(done));
        DWORD put = 0;
        if (!::WriteFile(handle_, bytes.data() + done, portion(bytes.size() - done), &put, &place))
            fail();
        if (put == 0) // nothing stored and no refusal: there is no room left
            failWith(ERROR_DISK_FULL);
        done += put;
    }
}

void LogFile::truncate(std::int64_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = size;
    if (!::SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_))
        fail();
}

void LogFile::sync() {
    if (!::FlushFileBuffers(handle_))
        fail();
}

void LogFile::close() {
    if (!release(std::exchange(handle_, noHandle)))
        fail();
}

} // namespace scorelog
