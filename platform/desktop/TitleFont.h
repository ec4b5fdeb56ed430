#pragma once

#include <QFont>

namespace platform {

// The face the desktop draws window titles in, as far as the desktop says: the platform theme's
// title font (Windows' caption font, KDE's where Qt reads KDE's settings), else on GNOME and on
// KDE their own setting of it; where none says, a generous one that covers large titles.
QFont desktopTitleFont();

} // namespace platform
