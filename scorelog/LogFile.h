#pragma once

#include "runtime/errors.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The file steps the score log takes, on the operating system's own calls. Every step that
// fails raises runtime::InOutError with the code of the system's refusal.
namespace scorelog {

// Whether something other than a directory stands under `path`. Never fails.
bool fileExists(const std::string& path);

// The input/output error for the operating system's error number (errno on POSIX, GetLastError
// on Windows): one of the message table's where the refusal has a counterpart there, else the
// number itself as "I/O error N".
runtime::InOutError inOutError(int systemError);

// The code of the error raised when another program holds the log for longer than an append
// waits: Windows' own number for a file that another program holds.
constexpr int inUseByAnotherProgram = 32;

// How an append passes the time while another program holds the log: the caller may keep its
// windows painted meanwhile. The default sleeps.
using Pause = std::function<void(std::chrono::milliseconds)>;
void sleepFor(std::chrono::milliseconds time);

class LogFile {
public:
    enum class Mode {
        // Read and write, created empty when missing (with its directory), locked against
        // other appends: another program's lock is waited for briefly, then refused.
        Append,
        // Read no further than the size the file had when it was opened.
        Read,
    };

    // Opens the log without ever blocking. Anything but a regular file is refused.
    LogFile(const std::string& path, Mode mode, const Pause& pause = sleepFor);
    ~LogFile(); // closes a file still open, without a word: the step that failed has spoken
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    std::int64_t size() const;
    // Up to `count` bytes from `offset`: fewer only at the end of the file.
    std::string readAt(std::int64_t offset, std::size_t count) const;
    // The next bytes in reading order, at most `capacity`; none at the end of what was there
    // when the file was opened.
    std::size_t readNext(char* buffer, std::size_t capacity);
    void writeAt(std::int64_t offset, std::string_view bytes);
    void truncate(std::int64_t size);
    // Brings what was written to the disk, so that a failure to store it shows here.
    void sync();
    void close();

private:
    void open(const std::string& path, Mode mode);
    void refuseAllButARegularFile();
    // The next bytes in reading order, at most `capacity` (more than none).
    std::size_t readSome(char* buffer, std::size_t capacity);
    // Takes the appends' lock; false while another holds it.
    bool tryLock();
    void lockBriefly(const Pause& pause);
    void closeQuietly() noexcept;

    std::int64_t unread_ = 0; // what a reading may still take
#ifdef _WIN32
    void* handle_ = nullptr; // the file's HANDLE; null once closed
#else
    int fd_ = -1;
#endif
};

} // namespace scorelog
