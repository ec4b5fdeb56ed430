// Feeds arbitrary bytes, in arbitrary pieces, to the score log's line reader, and holds what
// it delivers to the reading rules; read as text, every line is UTF-8, the same bytes where
// they were UTF-8 already, else one character for each byte of the older code page.
#include "scorelog/LineReader.h"
#include "scorelog/LineText.h"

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

    std::vector<std::string> lines, texts;
    scorelog::LineReader reader(
        scorelog::WholeLines([&](std::string_view line) { lines.emplace_back(line); }));
    scorelog::LineReader textReader{scorelog::Utf8Lines(
        scorelog::WholeLines([&](std::string_view line) { texts.emplace_back(line); }))};
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const bool more = reader.feed(bytes.substr(at, piece));
        textReader.feed(bytes.substr(at, piece));
        if (!more)
            break;
    }
    reader.finish();
    textReader.finish();

    if (texts.size() != lines.size())
        std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool wasUtf8 = scorelog::isUtf8(lines[i]);
        std::size_t characters = 0;
        for (const char c : texts[i])
            characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        if (!scorelog::isUtf8(texts[i]) || (wasUtf8 && texts[i] != lines[i]) ||
            (!wasUtf8 && characters != lines[i].size()))
            std::abort();
    }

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
