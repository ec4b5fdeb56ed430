#pragma once

#include "runtime/errors.h"

#include <chrono>
#include <cstdint>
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

// How long an append waits for another program to let go of the log: long enough for another
// copy of the tutor to finish its append; short, as the window answers nothing meanwhile.
constexpr std::chrono::milliseconds lockPatience{2000};

// How an append passes the time while another program holds the log. The lock is tried without
// ever blocking, and between the tries the append pauses a moment, while the patience lasts.
// Nothing runs meanwhile, no thread and no event: the window answers again once the append is
// done or refused. A test may count the pauses instead of the time.
class LockWait {
public:
    virtual ~LockWait() = default;
    // Pauses before the next try; false, at once, where the patience has run out.
    virtual bool pause() = 0;
};

class LogFile {
public:
    enum class Mode {
        // Read and write, created empty when missing (with its directory), locked against
        // other appends: another program's lock is waited for briefly, then refused.
        Append,
        // Read no further than the size the file had when it was opened.
        Read,
    };

    // Opens the log without ever blocking. Anything but a regular file is refused. An append
    // waits for another program's lock in `wait` (asleep where none is given).
    LogFile(const std::string& path, Mode mode, LockWait* wait = nullptr);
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
    void lockBriefly(LockWait& wait);
    void closeQuietly() noexcept;

#ifdef _WIN32
    using Handle = void*; // a HANDLE
    static constexpr Handle noHandle = nullptr;
#else
    using Handle = int; // a file descriptor
    static constexpr Handle noHandle = -1;
#endif
    // Lets go of the lock, if held, and closes `handle`: false where the close failed.
    static bool release(Handle handle) noexcept;

    std::int64_t unread_ = 0;  // what a reading may still take
    Handle handle_ = noHandle; // none once closed
};

} // namespace scorelog
