#include "scorelog/LineText.h"

namespace scorelog {

namespace {

// Windows-1252 from 0x80 to 0x9F; from 0xA0 on it is Latin-1, the code point of the byte. The
// five bytes it leaves undefined stand for the C1 control of their number, as Windows reads them.
constexpr char16_t from0x80[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

void appendUtf8(std::string& text, char16_t c) {
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xc0 | (c >> 6));
        text += char(0x80 | (c & 0x3f));
    } else {
        text += char(0xe0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3f));
        text += char(0x80 | (c & 0x3f));
    }
}

} // namespace

// Off Windows there is no system code page for these logs: Windows-1252, which the Windows
// systems of the older copies used for the languages of Western Europe and the Americas.
std::string utf8FromAnsi(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        appendUtf8(text, byte >= 0x80 && byte < 0xa0 ? from0x80[byte - 0x80] : char16_t(byte));
    }
    return text;
}

} // namespace scorelog
