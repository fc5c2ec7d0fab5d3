#pragma once

#include "forms/Form.h"

#include <QPoint>

class MagnifierWindow;

// Window-level variables of the magnifier.
struct MagnifierState {
    float zoomFactor = 0; // hsbZoom value / 100; 2.0 after load
    int lastCursorX = 0;  // cursor seen at the previous zoom tick; -100 forces a redraw
    int lastCursorY = 0;
    int msSinceRedraw = 0; // milliseconds since the view was last redrawn
    QPoint captionCursor;  // cursor read by the caption tick
};

using MagnifierForm = FormOf<MagnifierWindow, MagnifierState>;

// A redraw is due when the cursor moved or a still view is 250 ms old. Counts the tick's interval and
// remembers the cursor; true when the view is to be redrawn now.
bool zoomTickRedraws(MagnifierState& state, QPoint cursor, int intervalMs);
void forceRedraw(MagnifierState& state);
