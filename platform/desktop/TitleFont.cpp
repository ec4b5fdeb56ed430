#include "platform/desktop/TitleFont.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace platform {

namespace {

// The points of the title font where the desktop does not say: larger than the titles of
// common desktops (8 to 11 points) and as large as their large-print settings draw them.
constexpr int generousPoints = 18;

// Qt files the theme's title fonts under the title bars' classes, and answers with the
// application's font for a class that has none.
std::optional<QFont> themeTitleFont() {
    if (QApplication::font("QTitleBar") != QApplication::font())
        return QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Windows gives its caption font as the workspace's title font, where QMessageBox reads it.
    if (QApplication::font("QMdiSubWindowTitleBar") != QApplication::font())
        return QApplication::font("QMdiSubWindowTitleBar");
    return std::nullopt;
}

bool onDesktop(const char* name) {
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    return desktops.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

// A GNOME setting as gsettings prints it, without the quotes of a text; empty where it cannot
// be read.
QString gnomeSetting(const QString& schema, const QString& key) {
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key});
    // A settings service that does not answer leaves the default font, not a window that
    // does not answer for Qt's 30 s.
    if (!gsettings.waitForFinished(1000) || gsettings.exitStatus() != QProcess::NormalExit ||
        gsettings.exitCode() != 0)
        return {};
    QString value = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The weight that a style word of Pango's names.
std::optional<QFont::Weight> weightNamed(const QString& word) {
    static const struct {
        const char* word;
        QFont::Weight weight;
    } weights[] = {{"Thin", QFont::Thin},         {"Light", QFont::Light},
                   {"Medium", QFont::Medium},     {"Semi-Bold", QFont::DemiBold},
                   {"SemiBold", QFont::DemiBold}, {"Bold", QFont::Bold},
                   {"Heavy", QFont::Black},       {"Black", QFont::Black}};
    for (const auto& w : weights) {
        if (word.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.weight;
    }
    return std::nullopt;
}

// A font as GNOME writes it, in Pango's form: the family, style words and the points, such as
// "Cantarell Bold 11".
std::optional<QFont> fromPango(const QString& description) {
    QStringList words = description.split(u' ', Qt::SkipEmptyParts);
    bool sized = false;
    const double points = words.isEmpty() ? 0 : words.takeLast().toDouble(&sized);
    if (!sized || points <= 0 || words.isEmpty())
        return std::nullopt;
    QFont font;
    font.setPointSizeF(points);
    while (words.size() > 1) {
        const QString& word = words.last();
        if (const std::optional<QFont::Weight> weight = weightNamed(word))
            font.setWeight(*weight);
        else if (word.compare(u"Italic", Qt::CaseInsensitive) == 0 ||
                 word.compare(u"Oblique", Qt::CaseInsensitive) == 0)
            font.setItalic(true);
        else
            break;
        words.removeLast();
    }
    font.setFamily(words.join(u' '));
    return font;
}

// GNOME's window manager draws titles in the title bar font, or in bold of the interface's font.
std::optional<QFont> gnomeTitleFont() {
    const QString wm = QStringLiteral("org.gnome.desktop.wm.preferences");
    if (gnomeSetting(wm, QStringLiteral("titlebar-uses-system-font")) == u"false")
        return fromPango(gnomeSetting(wm, QStringLiteral("titlebar-font")));
    std::optional<QFont> font = fromPango(
        gnomeSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("font-name")));
    if (font)
        font->setBold(true);
    return font;
}

// KDE's window manager draws titles in the font of its settings (kdeglobals), or where that
// names none, in the general font.
std::optional<QFont> kdeTitleFont() {
    QStringList folders = {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
    folders += qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"))
                   .split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QSettings kdeglobals(QDir(folder).filePath(QStringLiteral("kdeglobals")),
                                   QSettings::IniFormat);
        // The settings' reader keeps what stands under [General] without a group.
        for (const char* key : {"WM/activeFont", "font"}) {
            // Qt's form of a font, which the settings' reader splits at its commas.
            const QString form = kdeglobals.value(QLatin1String(key)).toStringList().join(u',');
            QFont font;
            if (!form.isEmpty() && font.fromString(form))
                return font;
        }
    }
    return std::nullopt;
}

} // namespace

QFont desktopTitleFont() {
    if (std::optional<QFont> font = themeTitleFont())
        return *font;
    if (onDesktop("GNOME")) {
        if (std::optional<QFont> font = gnomeTitleFont())
            return *font;
    }
    if (onDesktop("KDE")) {
        if (std::optional<QFont> font = kdeTitleFont())
            return *font;
    }
    return QFont(QStringLiteral("Sans Serif"), generousPoints, QFont::Bold);
}

} // namespace platform
