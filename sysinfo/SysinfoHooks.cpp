// The main window's side of the system-information subsystem: the hardware report on the main page,
// the IP address report and the System Information tool.
#include "app/MainWindowHooks.h"
#include "app/forms/FormRegistry.h"
#include "app/forms/FormWindow.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Services.h"
#include "sysinfo/DetectionForm.h"
#include "sysinfo/HardwareReportFile.h"
#include "sysinfo/IpReport.h"
#include "sysinfo/SysInfoLocator.h"

#include <QListWidget>

#include <stdexcept>

namespace {
QListWidget* List1(MainForm& form) {
    QListWidget* list = hardwareReportList(form.registry());
    if (!list)
        throw std::runtime_error("List1 is missing");
    return list;
}

QStringList itemsOf(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

const char* const detailScript = "\\system\\cmd\\查看系统详细信息";
} // namespace

void hardwareReportStartupStep(MainForm& form) {
    QListWidget* list = List1(form);
    list->clear();
    if (!form.services().os.dataFolder->exists(hardwareReportPath)) {
        redetectHardware(form);
        return;
    }
    if (const std::optional<QStringList> lines = loadHardwareReport(form.services()))
        list->addItems(*lines);
}

// A new instance of 检测 each time, so a second click detects afresh. The report is saved only when
// the detection completed; a file that cannot be written leaves the report on screen.
void redetectHardware(MainForm& form) {
    QListWidget* list = List1(form);
    list->clear();
    list->addItem(QStringLiteral("电脑信息检测中，请稍候... ..."));
    list->repaint();
    Form* detection = form.registry().find(QStringLiteral("检测"));
    if (!detection)
        return;
    detection->discard();
    if (!detection->load())
        return;
    saveHardwareReport(form.services(), itemsOf(list));
}

void copyHardwareReport(MainForm& form) {
    const Services& services = form.services();
    // A clipboard that cannot be used gets no claim of success.
    if (!services.ui.clipboard->setText(reportText(itemsOf(List1(form)))))
        return;
    services.message(form.window(), QStringLiteral("检测结果已复制到您的剪切板中！"), QStringLiteral("提示"),
                     MessageIcon::Information);
}

// The installed detail script: the .cmd one on Windows, our shell script beside it shown in a terminal
// elsewhere.
void showSystemDetails(MainForm& form) {
    const Services& services = form.services();
    const std::string cmdScript = std::string(detailScript) + ".cmd";
    const std::string shellScript = std::string(detailScript) + ".sh";
    ToolCommand command;
    command.windowsCommandLine = '"' + services.os.dataFolder->path(cmdScript) + '"';
    if (services.os.dataFolder->exists(shellScript))
        command.linuxStandIns.push_back(
            {StandIn::Desktop::Any, {"sh", services.os.dataFolder->path(shellScript)}, true});
    services.os.commands->startTool(command, WindowStyle::Maximized);
}

void startIpReport(MainForm& form) {
    if (!buildIpReport(form.services().os.ipAddresses.get(), form.state.ipReport))
        form.services().message(form.window(), QStringLiteral("出错了！—未知错误"), appTitle(),
                                MessageIcon::None);
}

void StartSysInfo(MainForm& form) {
    StartSysInfo(form.services(), form.window());
}
