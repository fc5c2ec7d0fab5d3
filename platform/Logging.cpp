#include "platform/Logging.h"

#include <cstring>

// Enabled for critical messages only, which the program never writes: nothing is printed until a rule asks.
Q_LOGGING_CATEGORY(lcCapture, "qinghe.capture", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcDisplay, "qinghe.display", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcDesktop, "qinghe.desktop", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcCommands, "qinghe.commands", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcDetection, "qinghe.detection", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcDataFolder, "qinghe.datafolder", QtCriticalMsg)

const char* errnoText(int error) {
#if defined(__GLIBC__)
    // strerror() speaks the user's language once the toolkit has set the locale.
    if (const char* description = strerrordesc_np(error))
        return description;
#endif
    return std::strerror(error);
}
