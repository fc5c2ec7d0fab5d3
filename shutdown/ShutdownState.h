#pragma once

#include <QtGlobal>

// Window-level values of the scheduler: they keep what they last held when the window is closed and
// opened again (the task itself lives in the window's controls and is lost with them).
struct ShutdownState {
    qint64 remainingSeconds = 0;
    int clockHour = 0; // the time of day of the last clock reading
    int clockMinute = 0;
    int clockSecond = 0;
    // Action commands still watched for a failure; their answer may come after the window has closed.
    int actionsWatched = 0;
};
