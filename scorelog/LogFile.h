#pragma once

#include "runtime/errors.h"

#include <cstdint>
#include <string>
#include <string_view>

// The file steps the score log takes, on the operating system's own calls. Every step that
// fails raises runtime::InOutError with the code of the system's refusal.
namespace scorelog {

// Whether a file (not a directory) stands under `path`. Never fails.
bool fileExists(const std::string& path);

// The input/output error for the operating system's error number (errno on POSIX, GetLastError
// on Windows): one of the message table's where the refusal has a counterpart there, else the
// number itself as "I/O error N".
runtime::InOutError inOutError(int systemError);

class LogFile {
public:
    enum class Mode {
        Append, // read and write, created empty when missing, locked against other appends
        Read,
    };

    LogFile(const std::string& path, Mode mode);
    ~LogFile(); // closes a file still open, without a word: the step that failed has spoken
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    std::int64_t size() const;
    // Up to `count` bytes from `offset`: fewer only at the end of the file.
    std::string readAt(std::int64_t offset, std::size_t count) const;
    // The next bytes in reading order, at most `capacity`; none at the end of the file.
    std::size_t readNext(char* buffer, std::size_t capacity);
    void writeAt(std::int64_t offset, std::string_view bytes);
    void truncate(std::int64_t size);
    // Brings what was written to the disk, so that a failure to store it shows here.
    void sync();
    void close();

private:
#ifdef _WIN32
    void* handle_ = nullptr; // the file's HANDLE; null once closed
#else
    int fd_ = -1;
#endif
};

} // namespace scorelog
