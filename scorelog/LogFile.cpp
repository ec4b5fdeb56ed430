#include "scorelog/LogFile.h"

#include <thread>

namespace scorelog {

namespace {

// Long enough for another copy of the tutor to finish its append, short enough that the
// window is never held up in earnest.
constexpr std::chrono::milliseconds lockPatience{2000};
// Often enough that copies taking turns at the lock keep it busy, not idle.
constexpr std::chrono::milliseconds lockPollInterval{2};

} // namespace

void sleepFor(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

LogFile::LogFile(const std::string& path, Mode mode, const Pause& pause) {
    open(path, mode);
    try {
        refuseAllButARegularFile();
        if (mode == Mode::Append)
            lockBriefly(pause);
        else
            unread_ = size();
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
// lost or interleaved; a program that keeps the file locked is not.
void LogFile::lockBriefly(const Pause& pause) {
    const auto deadline = std::chrono::steady_clock::now() + lockPatience;
    while (!tryLock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw runtime::InOutError(inUseByAnotherProgram);
        pause(lockPollInterval);
    }
}

} // namespace scorelog
