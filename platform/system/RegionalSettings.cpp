#include "platform/system/RegionalSettings.h"

#include "platform/system/Application.h"

#include <QLocale>

namespace platform {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// The date separator: the first character of Qt's pattern that is neither a letter nor a quote.
QString separatorOf(const QString& qtPattern) {
    for (const QChar c : qtPattern) {
        if (!c.isLetter() && !isQuote(c))
            return c;
    }
    return QStringLiteral("/");
}

// Literal text in the score log's notation, in whichever quotes it does not contain.
QString quoted(const QString& text) {
    return text.contains(u'"') ? u'\'' + text + u'\'' : u'"' + text + u'"';
}

// Qt's date pattern (d, M, y, text in single quotes, '' for a quote) in the score log's
// notation (d, m, y, text in either quotes, "/" for the separator).
QString translatePattern(const QString& qtPattern, QChar separator) {
    QString pattern;
    for (qsizetype i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern[i];
        if (c == u'\'') {
            QString literal;
            for (++i; i < qtPattern.size(); ++i) {
                if (qtPattern[i] != u'\'')
                    literal += qtPattern[i];
                else if (i + 1 < qtPattern.size() && qtPattern[i + 1] == u'\'')
                    literal += qtPattern[++i];
                else
                    break;
            }
            pattern += quoted(literal.isEmpty() ? QStringLiteral("'") : literal);
        } else if (c == u'd' || c == u'M' || c == u'y') {
            pattern += c.toLower();
        } else if (c.isLetter() || c == u'"') {
            pattern += quoted(c);
        } else if (c == separator) {
            pattern += u'/';
        } else if (c == u'/') {
            pattern += quoted(c);
        } else {
            pattern += c;
        }
    }
    return pattern;
}

// The C and POSIX locales give no regional settings, and so does a name whose language Qt's
// locale data, where the pattern and the names come from, does not know: Qt would resolve it
// to the C locale's own pattern.
bool isCLocale(const QString& name) {
    return name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"C.") ||
           name.startsWith(u"C@") || QLocale(name).language() == QLocale::C;
}

#ifndef _WIN32
// The locale the C library takes dates from, by the POSIX order of precedence.
QString timeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}
#endif

} // namespace

scorelog::RegionalSettings regionalSettingsOf(const QLocale& locale, const QString& timeLocale) {
    scorelog::RegionalSettings settings;
    for (int day = 0; day < 7; ++day) {
        const int qtDay = day == 0 ? 7 : day; // Qt counts from Monday, the log from Sunday
        settings.shortDayNames[day] = utf8(locale.dayName(qtDay, QLocale::ShortFormat));
        settings.longDayNames[day] = utf8(locale.dayName(qtDay, QLocale::LongFormat));
    }
    for (int month = 0; month < 12; ++month) {
        settings.shortMonthNames[month] = utf8(locale.monthName(month + 1, QLocale::ShortFormat));
        settings.longMonthNames[month] = utf8(locale.monthName(month + 1, QLocale::LongFormat));
    }
    if (isCLocale(timeLocale))
        return settings;
    const QString qtPattern = locale.dateFormat(QLocale::ShortFormat);
    const QString separator = separatorOf(qtPattern);
    settings.shortDatePattern = utf8(translatePattern(qtPattern, separator.front()));
    settings.dateSeparator = utf8(separator);
    return settings;
}

#ifndef _WIN32
// Windows has its own (RegionalSettings_win32.cpp), which the toolkit's locale only
// approximates.
scorelog::RegionalSettings systemRegionalSettings() {
    return regionalSettingsOf(QLocale::system(), timeLocaleName());
}
#endif

void followRegionalSettings(Application& application,
                            std::function<void(scorelog::RegionalSettings)> deliver) {
    const auto follow = [deliver = std::move(deliver)] { deliver(systemRegionalSettings()); };
    follow();
    application.whenLocaleChanges(follow);
}

} // namespace platform
