#pragma once

#include <QPoint>

class QWidget;

// Hands a top-level window that a mouse button holds to the window system's move: from then on the window
// follows the pointer, the point `grabbed` (pixels, window coordinates) staying under it, until the release.
// False where nothing moves windows for the program (a bare X server): the window then moves itself.
bool startSystemMove(QWidget* window, QPoint grabbed);
