#pragma once

#include "forms/Form.h"
#include "platform/DisplayModes.h"
#include "utilities/resolution/DisplayModesLine.h"

#include <cstdint>

class ResolutionWindow;

// Window-level variables of the resolution switcher; the record starts zero-filled and keeps what each
// switch wrote into it.
struct ResolutionState {
    DisplayModeRequest devMode;
    int16_t savedWidth = 0; // screen size when the window was loaded
    int16_t savedHeight = 0;
    DisplayModeRequest modeAtLoad; // the whole mode then, refresh rate included, for the restore
    bool switched = false;         // a switch took effect since the window was loaded
    // Every call to the display service; it outlives the window, so a restore asked for as the window closes
    // still comes to its end.
    DisplayModesLine line;
};

using ResolutionForm = FormOf<ResolutionWindow, ResolutionState>;
