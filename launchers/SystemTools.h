#pragma once

#include "platform/CommandRunner.h"

#include <QString>
#include <vector>

// One button of the page "系统工具", in page order.
struct SystemToolRow {
    enum class Kind { Command, CdTray, SystemInformation };
    const char* objectName;
    QString group; // the heading the button stands under
    QString caption;
    Kind kind;
    WindowStyle style;
    ToolCommand command; // the Windows command line and the Linux stand-ins
    QString toolTip;
};

const std::vector<SystemToolRow>& systemTools();
const SystemToolRow* findSystemTool(const QString& objectName);
