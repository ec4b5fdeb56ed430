#include "scorelog/LogFile.h"

#include <thread>

namespace scorelog {

namespace {

// Pauses asleep, a millisecond at a time, until lockPatience has passed since it was made.
class SleepingWait final : public LockWait {
public:
    bool pause() override {
        if (std::chrono::steady_clock::now() >= givesUpAt_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

private:
    const std::chrono::steady_clock::time_point givesUpAt_ =
        std::chrono::steady_clock::now() + lockPatience;
};

} // namespace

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

// Another copy of the tutor appending at the same moment is waited for, so that no line is
// lost or interleaved; a program that keeps the file locked is not. A refused append leaves
// nothing open: the file is closed as the error leaves the constructor.
void LogFile::lockBriefly(LockWait& wait) {
    while (!tryLock()) {
        if (!wait.pause())
            throw runtime::InOutError(inUseByAnotherProgram);
    }
}

} // namespace scorelog
