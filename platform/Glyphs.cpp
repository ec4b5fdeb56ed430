#include "platform/Glyphs.h"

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

} // namespace

QIcon closeGlyph() {
    return QIcon(QPixmap(openDoor));
}

} // namespace platform
