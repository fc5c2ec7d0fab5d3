#pragma once

#include "platform/OsServices.h"

// The services a desktop offers through its own interfaces (on Linux, the session bus), added to the native
// ones once the toolkit runs, because they need its event loop.
void addDesktopServices(OsServices& os);
// Only the desktop's way of bringing the program's windows forward (addDesktopServices adds it too).
void addWindowActivation(OsServices& os);
