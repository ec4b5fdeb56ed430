#include "platform/desktop/Fonts.h"

#include <QStringList>

namespace platform {

namespace {
constexpr auto layoutFace = "MS Sans Serif";
constexpr int layoutPixelSize = 11; // 8 points at 96 pixels per inch
} // namespace

QFont fontFor(FontRole role) {
    QFont font(QString::fromLatin1(layoutFace));
    font.setPixelSize(layoutPixelSize);
    font.setBold(role == FontRole::BoldBlack);
    return font;
}

void registerFontSubstitutes() {
    const QStringList substitutes = {QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("Liberation Sans"),
                                     QStringLiteral("Sans Serif")};
    QFont::insertSubstitutions(QString::fromLatin1(layoutFace), substitutes);
}

} // namespace platform
