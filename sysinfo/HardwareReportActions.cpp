// The main window's side of the system-information subsystem: the hardware report on the main page and the
// IP address report.
#include "sysinfo/HardwareReportActions.h"

#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Services.h"
#include "sysinfo/HardwareReportFile.h"
#include "sysinfo/IpReport.h"

#include <QListWidget>

namespace {
QStringList itemsOf(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

const char* const detailScript = "\\system\\cmd\\查看系统详细信息";
} // namespace

// A report too large to be real is detected again, as a missing one is; the new report replaces it.
void hardwareReportStartupStep(Services& services, FormRegistry& forms, QListWidget* list) {
    list->clear();
    const SavedReport saved = loadHardwareReport(services);
    switch (saved.state) {
    case SavedReport::State::Loaded:
        list->addItems(saved.lines);
        break;
    case SavedReport::State::Missing:
    case SavedReport::State::TooLarge:
        redetectHardware(services, forms, list);
        break;
    case SavedReport::State::Unreadable:
        break;
    }
}

// A new instance of 检测 each time, so a second click detects afresh. The report is saved only when
// the detection completed; a file that cannot be written leaves the report on screen.
void redetectHardware(Services& services, FormRegistry& forms, QListWidget* list) {
    list->clear();
    list->addItem(QStringLiteral("电脑信息检测中，请稍候... ..."));
    list->repaint();
    Form* detection = forms.find(FormNames::detection);
    if (!detection)
        return;
    detection->discard();
    if (!detection->load())
        return;
    saveHardwareReport(services, itemsOf(list));
}

void copyHardwareReport(const Services& services, const QListWidget* list, QWidget* owner) {
    // A clipboard that cannot be used gets no claim of success.
    if (!services.ui.clipboard->setText(reportText(itemsOf(list))))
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
