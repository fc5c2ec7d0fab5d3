#pragma once

#include "sysinfo/HardwareReport.h"

struct Services;

// The widget-free models that windows share: each outlives the windows that draw it and is handed to the
// factories of the windows that use it, so that no window reaches into another.
struct ProgramModels {
    explicit ProgramModels(Services& services) : hardwareReport(services) {}
    HardwareReport hardwareReport; // the main window's List1; detected by 检测
};
