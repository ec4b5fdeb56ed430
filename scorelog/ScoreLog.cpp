#include "scorelog/ScoreLog.h"

#include "scorelog/LineReader.h"
#include "scorelog/LogFile.h"
#include "scorelog/windir.h"

#include <algorithm>

namespace scorelog {

namespace {

constexpr char endOfText = 26;
constexpr std::int64_t tailExamined = 128;
constexpr std::size_t readChunk = 64 * 1024;

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

std::string logPath() {
    return windir() + pathSeparator + "ktype.txt";
}

std::string formLine(std::string_view date, std::string_view name, std::string_view speed) {
    std::string line;
    line.reserve(date.size() + name.size() + speed.size() + 14);
    line += date;
    line += "    ";
    std::copy_if(name.begin(), name.end(), std::back_inserter(line),
                 [](char c) { return !isControl(c); });
    line += "    ";
    line += speed;
    line += " wpm\r\n";
    return line;
}

void appendResult(const std::string& path, std::string_view name, std::string_view speed,
                  const std::function<std::string()>& dateText) {
    LogFile file(path, LogFile::Mode::Append);
    const std::int64_t size = file.size();
    const std::int64_t tailStart = std::max<std::int64_t>(0, size - tailExamined);
    const std::string tail = file.readAt(tailStart, static_cast<std::size_t>(size - tailStart));
    // A byte 26 near the end marks where the text ends: the new line goes in its place.
    const std::size_t mark = tail.find(endOfText);
    const std::int64_t writeAt = mark == std::string::npos ? size : tailStart + std::int64_t(mark);

    const std::string line = formLine(dateText(), name, speed);
    try {
        file.writeAt(writeAt, line);
        if (writeAt + std::int64_t(line.size()) < size)
            file.truncate(writeAt + std::int64_t(line.size()));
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

void readLog(const std::string& path, const std::function<void(std::string_view line)>& deliver) {
    if (!fileExists(path))
        return;
    LogFile file(path, LogFile::Mode::Read);
    LineReader lines(deliver);
    std::string buffer(readChunk, '\0');
    for (std::size_t got; (got = file.readNext(buffer.data(), buffer.size())) > 0;) {
        if (!lines.feed(std::string_view(buffer.data(), got)))
            break;
    }
    lines.finish();
    file.close();
}

} // namespace scorelog
