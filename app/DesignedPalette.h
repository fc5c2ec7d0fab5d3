#pragma once

#include <QPalette>

// The light colours every window of the program is drawn in: each colour role of each colour group is set,
// so nothing of the desktop's colour scheme (a dark one above all) mixes into the designed backgrounds.
QPalette designedPalette();
