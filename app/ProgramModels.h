#pragma once

#include "shutdown/ShutdownTask.h"

struct Services;

// The widget-free models that windows share: each outlives the windows that draw it and is handed to the
// factories of the windows that use it, so that no window reaches into another.
struct ProgramModels {
    explicit ProgramModels(Services& services) : shutdownTask(services) {}

    ShutdownTask shutdownTask; // 关机 and 消息
};
