#pragma once

#include "scorelog/DateText.h"

namespace scorelog {

// Windows only: the regional settings for dates of the system's default locale, as Windows
// gives them. Its date patterns already are in the score log's notation (M/d/yyyy, d.M.yyyy).
// What the locale does not give keeps the score log's default. On Linux the window side reads
// the settings instead (platform/RegionalSettings.h).
RegionalSettings systemRegionalSettings();

} // namespace scorelog
