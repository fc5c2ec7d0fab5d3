#pragma once

#include <QtGlobal>

// Values of the scheduler that keep what they last held from one task to the next, and from one opening of
// its window to the next.
struct ShutdownState {
    qint64 remainingSeconds = 0;
    int clockHour = 0; // the time of day of the last clock reading
    int clockMinute = 0;
    int clockSecond = 0;
};
