// Feeds arbitrary bytes, in arbitrary pieces, to the score log's line reader, and holds what
// it delivers to the reading rules.
#include "scorelog/LineReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses where the bytes are cut into the pieces a read would return.
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> lines;
    scorelog::LineReader reader(
        scorelog::WholeLines([&](std::string_view line) { lines.emplace_back(line); }));
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (!reader.feed(bytes.substr(at, piece)))
            break;
    }
    reader.finish();

    // Nothing behind the first byte 26 is ever delivered, no line holds a carriage return,
    // and the lines with their ends make up the text again, line feeds after CR aside.
    const std::string_view text = bytes.substr(0, bytes.find('\x1a'));
    std::string rebuilt;
    for (const auto& line : lines) {
        if (line.find('\r') != std::string::npos || line.find('\x1a') != std::string::npos)
            std::abort();
        rebuilt += line;
        rebuilt += '\r';
    }
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        expected += text[i];
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    if (!expected.empty() && expected.back() != '\r')
        expected += '\r';
    if (rebuilt != expected)
        std::abort();
    return 0;
}
