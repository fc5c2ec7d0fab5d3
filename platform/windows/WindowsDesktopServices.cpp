#include "platform/DesktopServices.h"

// Windows lets every program read the keyboard's state and place its own windows, so the native services
// cover all of it: no desktop service is added.
void addDesktopServices(OsServices&) {}
void addWindowActivation(OsServices&) {}
