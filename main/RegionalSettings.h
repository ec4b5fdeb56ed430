#pragma once

#include "scorelog/DateText.h"

class QLocale;

namespace platform {
class Application;
}
class QString;

namespace program {

// The regional settings for dates of `locale`, in the score log's pattern notation, where the
// system's dates follow the locale named `timeLocale`. The C and POSIX locales give none, so
// the score log's defaults stand.
scorelog::RegionalSettings regionalSettingsOf(const QLocale& locale, const QString& timeLocale);

// The system's: on Windows, Windows' own; elsewhere QLocale::system(), whose dates follow the
// time category (LC_ALL, else LC_TIME, else LANG), which alone tells whether the system has
// regional settings for dates.
scorelog::RegionalSettings systemRegionalSettings();

// Gives the score log the system's regional settings now, and again whenever the system
// announces a change.
void followRegionalSettings(platform::Application& application);

} // namespace program
