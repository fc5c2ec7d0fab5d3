/*
 * Counts zoom ticks to decide when the view redraws, and marks the remembered cursor so the next
 * tick redraws.
 */
#include "utilities/magnifier/MagnifierState.h"

namespace {
constexpr int stillRedrawMs = 250;
}

bool zoomTickRedraws(MagnifierState& state, QPoint cursor, int intervalMs) {
    state.msSinceRedraw += intervalMs;
    const bool moved = cursor.x() != state.lastCursorX || cursor.y() != state.lastCursorY;
    const bool redraw = moved || state.msSinceRedraw >= stillRedrawMs;
    if (redraw)
        state.msSinceRedraw = 0;
    state.lastCursorX = cursor.x();
    state.lastCursorY = cursor.y();
    return redraw;
}

void forceRedraw(MagnifierState& state) {
    // The next tick then sees the cursor as moved.
    state.lastCursorX = -100;
}
