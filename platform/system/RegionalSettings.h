#pragma once

#include "scorelog/DateText.h"

#include <functional>

class QLocale;
class QString;

// The system's regional settings for dates, read for the score log, which receives them as a
// value in its own pattern notation.
namespace platform {

class Application;

// The regional settings for dates of `locale`, in the score log's pattern notation, where the
// system's dates follow the locale named `timeLocale`. The C and POSIX locales give none, so
// the score log's defaults stand.
scorelog::RegionalSettings regionalSettingsOf(const QLocale& locale, const QString& timeLocale);

// The system's: on Windows, Windows' own, whose patterns already are in the score log's notation
// (M/d/yyyy, d.M.yyyy); elsewhere QLocale::system(), whose dates follow the time category
// (LC_ALL, else LC_TIME, else LANG), which alone tells whether the system has regional
// settings for dates.
scorelog::RegionalSettings systemRegionalSettings();

// Hands `deliver` the system's regional settings now, and again whenever the system announces
// a change.
void followRegionalSettings(Application& application,
                            std::function<void(scorelog::RegionalSettings)> deliver);

} // namespace platform
