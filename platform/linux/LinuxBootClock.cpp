/*
 * Milliseconds since boot, counting suspend time unless only CLOCK_MONOTONIC is available.
 */
#include "platform/BootClock.h"

#include <ctime>

int64_t millisecondsSinceBoot() {
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
