#include "platform/BootClock.h"

#include <windows.h>

int64_t millisecondsSinceBoot() {
    return int64_t(GetTickCount64()); // counts on while the machine sleeps or hibernates
}
