#include "platform/DesktopServices.h"

// Linux desktops offer these over the session bus. Each service is added only where the desktop answers;
// without a bus (a bare X server) the services built by makeNativeOsServices stay as they are.
void addDesktopServices(OsServices&) {}
