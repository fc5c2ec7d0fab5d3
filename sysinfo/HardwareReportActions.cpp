// The main window's side of the system-information subsystem: the hardware report on the main page and the
// IP address report.
#include "sysinfo/HardwareReportActions.h"

#include "platform/ui/AppTitle.h"
#include "platform/ui/Services.h"
#include "sysinfo/HardwareReport.h"
#include "sysinfo/IpReport.h"

namespace {
const char* const detailScript = "\\system\\cmd\\查看系统详细信息";
} // namespace

void copyHardwareReport(const Services& services, const HardwareReport& report, QWidget* owner) {
    // A clipboard that cannot be used gets no claim of success.
    if (!report.copyToClipboard())
        return;
    services.message(owner, QStringLiteral("检测结果已复制到您的剪切板中！"), QStringLiteral("提示"),
                     MessageIcon::Information);
}

// The installed detail script: the .cmd one on Windows, our shell script beside it shown in a terminal
// elsewhere.
void showSystemDetails(const Services& services) {
    const std::string cmdScript = std::string(detailScript) + ".cmd";
    const std::string shellScript = std::string(detailScript) + ".sh";
    ToolCommand command;
    command.windowsCommandLine = '"' + services.os.dataFolder->path(cmdScript) + '"';
    if (services.os.dataFolder->exists(shellScript))
        command.linuxStandIns.push_back(
            {StandIn::Desktop::Any, {"sh", services.os.dataFolder->path(shellScript)}, true});
    services.os.commands->startTool(command, WindowStyle::Maximized);
}

void startIpReport(const Services& services, QWidget* owner, QString& report) {
    if (!buildIpReport(services.os.ipAddresses.get(), report))
        services.message(owner, QStringLiteral("出错了！—未知错误"), appTitle(), MessageIcon::None);
}
