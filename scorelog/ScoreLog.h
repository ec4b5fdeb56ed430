#pragma once

#include "scorelog/LineReader.h"
#include "scorelog/LogFile.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The score log: one line per kept result, only ever appended to, read back whole.
namespace scorelog {

// Where the log lives: windir, the separator and "ktype.txt".
std::string logPath();

// The line for a result: date, four spaces, name, four spaces, speed, " wpm", CR LF. Control
// characters and the Unicode line and paragraph separators are taken out of the name, so that
// it can never split or end the log, nor show as several records.
std::string formLine(std::string_view date, std::string_view name, std::string_view speed);

// Appends the line for a result to the log at `path`, creating the log when missing. The date
// is taken once the file is open. The append is whole or not at all: when a step fails, the
// file is left as it was and the step's input/output error is raised. (A log that a failed
// first append created stays, empty: another copy may be waiting to append to it.) While
// another program holds the log, the append waits for it in `wait` (asleep where none is
// given), briefly.
void appendResult(const std::string& path, std::string_view name, std::string_view speed,
                  const std::function<std::string()>& dateText, LockWait* wait = nullptr);

// Delivers the log's lines in file order, each without its line end, each as soon as it has
// been read, as UTF-8 (a line of an older copy's code page is read in it: see LineText.h). A
// line ends at a carriage return (one line feed behind it is skipped); a byte 26 ends the text.
// Delivers nothing when there is no log.
void readLog(const std::string& path, const std::function<void(std::string_view line)>& deliver);

// The same reading, with each line delivered in parts as its bytes are read (`endsLine` on its
// last part), for a reader that must not hold a line of any length twice.
void readLogParts(const std::string& path, const DeliverPart& deliver);

// That reading a slice at a time, so that a caller can do other work between the slices: the
// log is opened at once (and nothing is read when there is none), and stays open until its
// last slice has been read or the reading is destroyed.
class LogReading {
public:
    LogReading(const std::string& path, DeliverPart deliver);
    ~LogReading();
    LogReading(const LogReading&) = delete;
    LogReading& operator=(const LogReading&) = delete;

    // Reads and delivers up to `bytes` more of the log. Returns false once the reading has
    // ended, the log closed.
    bool readSlice(std::size_t bytes);

private:
    std::unique_ptr<LogFile> file_;
    std::unique_ptr<LineReader> lines_;
    std::string buffer_;
};

} // namespace scorelog
