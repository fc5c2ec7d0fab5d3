#pragma once

#include "app/MainState.h"

class QWidget;

// What the main window asks of the other subsystems. Each function lives with its subsystem.

// sysinfo: the hardware report on the main page (List1, Command55, Command48, Command49).
void hardwareReportStartupStep(MainForm& form); // start-up: load the result file, or detect
void redetectHardware(MainForm& form);          // "重新检测"
void copyHardwareReport(MainForm& form);        // "复制结果"
void showSystemDetails(MainForm& form);         // "详细信息"

// sysinfo: the IP address report. `start` builds form.state.ipReport and reports its own failures.
void startIpReport(MainForm& form);
// sysinfo: finds and starts the System Information tool, or says it is unavailable.
void StartSysInfo(MainForm& form);

// launchers: the web search box on the main page and the directory links, built into their frames.
void installSearchBox(MainForm& form, QWidget* frame1);
void installDirectoryLinks(MainForm& form, QWidget* frame14);
// launchers: the maker's links ("访问官网", "帮助作者", "下载"); errors are ignored.
void openMakerHome(MainForm& form);
void openHelpAuthorPage(MainForm& form);
void openDownloadPage(MainForm& form);
