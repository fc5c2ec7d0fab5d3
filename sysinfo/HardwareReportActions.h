#pragma once

#include <QString>

class FormRegistry;
class QListWidget;
class QWidget;
struct Services;

// The hardware report on the main page: the list it fills (the main window's List1) and the buttons beside
// it.
void hardwareReportStartupStep(Services& services, FormRegistry& forms,
                               QListWidget* list);                                 // saved, or detected
void redetectHardware(Services& services, FormRegistry& forms, QListWidget* list); // "重新检测"
void copyHardwareReport(const Services& services, const QListWidget* list, QWidget* owner); // "复制结果"
void showSystemDetails(const Services& services);                                           // "详细信息"

// The IP address report, built into report; a failure is told in a box owned by owner.
void startIpReport(const Services& services, QWidget* owner, QString& report);
