#include "scorelog/ScoreLog.h"

#include "scorelog/LineReader.h"
#include "scorelog/LineText.h"
#include "scorelog/LogFile.h"
#include "scorelog/windir.h"

#include <algorithm>

namespace scorelog {

namespace {

constexpr char endOfText = 26;
constexpr std::int64_t tailExamined = 128;
constexpr std::size_t readChunk = 64 * 1024;

// How many bytes at the start of `text` make a character that could split a record or end
// the log, or show one record as several: a C0 or C1 control, DEL, or the Unicode line or
// paragraph separator (in UTF-8); 0 for any other.
std::size_t breakingCharacterAt(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    if (byte(0) < 0x20 || byte(0) == 0x7f)
        return 1;
    if (byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f)
        return 2;
    if (byte(0) == 0xe2 && byte(1) == 0x80 && (byte(2) == 0xa8 || byte(2) == 0xa9))
        return 3;
    return 0;
}

} // namespace

const char logName[] = "ktype.txt";

std::string logPath() {
    const std::string directory = windir();
    // Without a directory there is no place for the log: no path, which no step can open.
    return directory.empty() ? std::string() : directory + pathSeparator + logName;
}

std::string formLine(std::string_view date, std::string_view name, std::string_view speed) {
    std::string line;
    line.reserve(date.size() + name.size() + speed.size() + 14);
    line += date;
    line += "    ";
    while (!name.empty()) {
        const std::size_t breaking = breakingCharacterAt(name);
        if (breaking == 0)
            line += name.front();
        name.remove_prefix(breaking == 0 ? 1 : breaking);
    }
    line += "    ";
    line += speed;
    line += " wpm\r\n";
    return line;
}

namespace {

void appendLine(const std::string& path, std::string_view name, std::string_view speed,
                const std::function<std::string()>& dateText, LockWait* wait) {
    LogFile file(path, LogFile::Mode::Append, wait);
    const std::int64_t size = file.size();
    const std::int64_t tailStart = std::max<std::int64_t>(0, size - tailExamined);
    const std::string tail = file.readAt(tailStart, static_cast<std::size_t>(size - tailStart));
    // A byte 26 near the end marks where the text ends: the new line goes in its place.
    const std::size_t mark = tail.find(endOfText);
    const std::int64_t writeAt = mark == std::string::npos ? size : tailStart + std::int64_t(mark);

    const std::string line = formLine(dateText(), name, speed);
    try {
        // The cut comes first: a program ended at any step leaves the text as it was, or the
        // text and the whole new line, and never shows what lay behind the byte 26.
        if (writeAt < size)
            file.truncate(writeAt);
        file.writeAt(writeAt, line);
        file.sync();
    } catch (...) {
        // Put back what the file held, so that a failed append leaves no trace.
        try {
            file.writeAt(tailStart, tail);
            file.truncate(size);
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    // Synced, the line is stored. The file is closed on leaving; a close that failed now could
    // not take the line back, and reporting it would have the user keep the result twice.
}

} // namespace

void appendResult(const std::string& path, std::string_view name, std::string_view speed,
                  const std::function<std::string()>& dateText, LockWait* wait) {
    try {
        appendLine(path, name, speed, dateText, wait);
    } catch (const runtime::InOutError& refusal) {
        // A refused append has left the log as it was, so the line may go elsewhere.
        const std::string elsewhere = redirectedLog(path, refusal.code());
        if (elsewhere.empty())
            throw;
        appendLine(elsewhere, name, speed, dateText, wait);
    }
}

void readLog(const std::string& path, const std::function<void(std::string_view line)>& deliver) {
    readLogParts(path, WholeLines(deliver));
}

void readLogParts(const std::string& path, const DeliverPart& deliver) {
    LogReading reading(path, deliver);
    while (reading.readSlice(readChunk)) {
    }
}

LogReading::LogReading(const std::string& path, DeliverPart deliver) {
    if (!fileExists(path))
        return;
    file_ = std::make_unique<LogFile>(path, LogFile::Mode::Read);
    lines_ = std::make_unique<LineReader>(Utf8Lines(std::move(deliver)));
    buffer_.resize(readChunk);
}

LogReading::~LogReading() = default;

bool LogReading::readSlice(std::size_t bytes) {
    if (!file_)
        return false;
    for (std::size_t read = 0; read < bytes;) {
        const std::size_t got = file_->readNext(buffer_.data(), buffer_.size());
        if (got == 0 || !lines_->feed(std::string_view(buffer_.data(), got))) {
            lines_->finish();
            file_->close();
            file_.reset();
            return false;
        }
        read += got;
    }
    return true;
}

} // namespace scorelog
