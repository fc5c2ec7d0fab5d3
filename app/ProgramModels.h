#pragma once

#include "launchers/SearchQuery.h"
#include "platform/ui/Services.h"
#include "shutdown/ShutdownTask.h"
#include "sysinfo/HardwareReport.h"

// The widget-free models that windows share: each outlives the windows that draw it and is handed to the
// factories of the windows that use it, so that no window reaches into another.
struct ProgramModels {
    explicit ProgramModels(Services& services)
        : shutdownTask(services), search(services.web), hardwareReport(services) {}

    ShutdownTask shutdownTask;     // 关机 and 消息
    SearchQuery search;            // the main window's search box and the engine menu of QQ聊天
    HardwareReport hardwareReport; // the main window's List1; detected by 检测
};
