#pragma once

#include "scorelog/DateText.h"

class QLocale;

namespace platform {

// The regional settings for dates of `locale`, in the score log's pattern notation. The C and
// POSIX locales give none, so the score log's defaults stand.
scorelog::RegionalSettings regionalSettingsOf(const QLocale& locale);

} // namespace platform
