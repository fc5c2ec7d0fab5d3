#include "webwindows/PlayerLogging.h"

// Enabled for critical messages only, which the program never writes: nothing is printed until a rule asks.
Q_LOGGING_CATEGORY(lcPlayer, "qinghe.player", QtCriticalMsg)
