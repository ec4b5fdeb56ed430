#include "scorelog/LogFile.h"

#include <memory>
#include <thread>

namespace scorelog {

bool SleepingWait::wait(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return woken_.wait_for(lock, patience, [this] { return wakened_; });
}

void SleepingWait::wake() noexcept {
    {
        const std::lock_guard lock(mutex_);
        wakened_ = true;
    }
    woken_.notify_all();
}

LogFile::LogFile(const std::string& path, Mode mode, LockWait* wait) {
    open(path, mode);
    try {
        refuseAllButARegularFile();
        if (mode == Mode::Read) {
            unread_ = size();
        } else if (wait) {
            lockBriefly(*wait);
        } else {
            SleepingWait asleep;
            lockBriefly(asleep);
        }
    } catch (...) {
        closeQuietly();
        throw;
    }
}

LogFile::~LogFile() {
    closeQuietly();
}

std::size_t LogFile::readNext(char* buffer, std::size_t capacity) {
    if (std::int64_t(capacity) > unread_)
        capacity = static_cast<std::size_t>(unread_);
    const std::size_t got = capacity == 0 ? 0 : readSome(buffer, capacity);
    unread_ -= std::int64_t(got);
    return got;
}

// What the append and the thread waiting for its lock share. Once the append has given up, the
// file is the thread's: it lets go of the lock it may still get, and closes the file.
struct LogFile::LockRequest {
    std::mutex mutex;
    LockWait* wait;   // null once the append has given up
    Handle handle;    // the log's, owned by the append until it gives up
    bool done = false;
    int error = 0;
};

// Another copy of the tutor appending at the same moment is waited for, so that no line is
// lost or interleaved; a program that keeps the file locked is not. The waiting is the system's
// own: a waiting copy is woken the moment the lock is let go, rather than trying again now and
// then, so that no copy is passed over for long.
void LogFile::lockBriefly(LockWait& wait) {
    if (tryLock())
        return;
    auto request = std::make_shared<LockRequest>();
    request->wait = &wait;
    request->handle = handle_;
    std::thread([request] {
        const int error = waitForLock(request->handle);
        const std::lock_guard lock(request->mutex);
        request->done = true;
        request->error = error;
        if (request->wait)
            request->wait->wake();
        else
            release(request->handle);
    }).detach();

    wait.wait(lockPatience);
    const std::lock_guard lock(request->mutex);
    if (!request->done) {
        // Given up: the thread closes the file when its wait ends, however long that takes.
        request->wait = nullptr;
        handle_ = noHandle;
        throw runtime::InOutError(inUseByAnotherProgram);
    }
    if (request->error != 0)
        throw inOutError(request->error);
}

} // namespace scorelog
