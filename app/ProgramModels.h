#pragma once

#include "launchers/SearchQuery.h"
#include "platform/ui/Services.h"
#include "shutdown/ShutdownTask.h"

// The widget-free models that windows share: each outlives the windows that draw it and is handed to the
// factories of the windows that use it, so that no window reaches into another.
struct ProgramModels {
    explicit ProgramModels(Services& services) : shutdownTask(services), search(services.web) {}

    ShutdownTask shutdownTask; // 关机 and 消息
    SearchQuery search;        // the main window's search box and the engine menu of QQ聊天
};
