#pragma once

#include <QString>

class HardwareReport;
class QWidget;
struct Services;

// The buttons beside the hardware report on the main page that do more than call the report.
void copyHardwareReport(const Services& services, const HardwareReport& report, QWidget* owner); // "复制结果"
void showSystemDetails(const Services& services); // "详细信息"

// The IP address report, built into report; a failure is told in a box owned by owner.
void startIpReport(const Services& services, QWidget* owner, QString& report);
