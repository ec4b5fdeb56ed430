#include "platform/desktop/Glyphs.h"

#include <QPixmap>

namespace platform {

namespace {

// An open door: its frame, the light of the doorway, and the door swung out on its hinge.
const char* const openDoor[] = {
    "18 18 6 1",          "  c None",           ". c #000000",        "y c #FFFF00",
    "b c #800000",        "g c #808080",        "w c #FFFFFF",        "                  ",
    "     ..........   ", "     .yyyyyyyy.   ", "   . .yyyyyyyy.   ", "   .b.yyyyyyyy.   ",
    "   .bb.yyyyyyy.   ", "   .bbb.yyyyyy.   ", "   .bbb.yyyyyy.   ", "   .bgb.yyyyyy.   ",
    "   .bgb.yyyyyy.   ", "   .bbb.yyyyyy.   ", "   .bbb.yyyyyy.   ", "   .bbb.yyyyyy.   ",
    "   .bb.wwwwwww.   ", "   .b.wwwwwwww.   ", "   . ..........   ", "                  ",
    "                  ",
};

// The same door drawn at twice the pixels for a 2x screen, its slanted edges stepping one pixel
// at a time.
// clang-format off
const char* const openDoor2x[] = {
    "36 36 6 1",
    "  c None",
    ". c #000000",
    "y c #FFFF00",
    "b c #800000",
    "g c #808080",
    "w c #FFFFFF",
    "                                    ",
    "                                    ",
    "          ....................      ",
    "          ....................      ",
    "          ..yyyyyyyyyyyyyyyy..      ",
    "          ..yyyyyyyyyyyyyyyy..      ",
    "      ..  ..yyyyyyyyyyyyyyyy..      ",
    "      ..  ..yyyyyyyyyyyyyyyy..      ",
    "      ..bb..yyyyyyyyyyyyyyyy..      ",
    "      ..bbb..yyyyyyyyyyyyyyy..      ",
    "      ..bbbb..yyyyyyyyyyyyyy..      ",
    "      ..bbbbb..yyyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbggbb..yyyyyyyyyyyy..      ",
    "      ..bbggbb..yyyyyyyyyyyy..      ",
    "      ..bbggbb..yyyyyyyyyyyy..      ",
    "      ..bbggbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbbb..yyyyyyyyyyyy..      ",
    "      ..bbbbb..yyyyyyyyyyyyy..      ",
    "      ..bbbb..wwwwwwwwwwwwww..      ",
    "      ..bbb..wwwwwwwwwwwwwww..      ",
    "      ..bb..wwwwwwwwwwwwwwww..      ",
    "      ..bb..wwwwwwwwwwwwwwww..      ",
    "      ..  ....................      ",
    "      ..  ....................      ",
    "                                    ",
    "                                    ",
    "                                    ",
    "                                    ",
};
// clang-format on

} // namespace

QIcon closeGlyph() {
    QIcon glyph{QPixmap(openDoor)};
    QPixmap sharp(openDoor2x);
    sharp.setDevicePixelRatio(2);
    glyph.addPixmap(sharp);
    return glyph;
}

} // namespace platform
