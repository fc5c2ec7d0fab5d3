#pragma once

#include "platform/CommandRunner.h"

#include <QString>
#include <vector>

// One button of the page "系统工具", in page order.
struct SystemToolRow {
    enum class Kind { Command, CdTray, SystemInformation };
    // What another window starts the row for, whichever button of the page shows it.
    enum class Purpose { PageOnly, DisplaySettings };
    const char* objectName;
    QString group; // the heading the button stands under
    QString caption;
    Kind kind;
    WindowStyle style;
    ToolCommand command; // the Windows command line and the Linux stand-ins
    QString toolTip;
    Purpose purpose = Purpose::PageOnly;
};

const std::vector<SystemToolRow>& systemTools();
const SystemToolRow* findSystemTool(const QString& objectName);
const SystemToolRow* findSystemTool(SystemToolRow::Purpose purpose);

// The run box starts texts of at most this many characters, the longest command line Windows starts
// (32,767 with its ending NUL); a longer text is refused whole rather than cut to something else.
inline constexpr qsizetype longestRunBoxText = 32766;
