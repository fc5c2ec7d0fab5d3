// The launcher pages' handlers: system tools, the CD tray, the run box and the tool-window list.
#include "app/MainWindow.h"

#include "app/ToolWindowTable.h"
#include "forms/FormRegistry.h"
#include "launchers/LauncherMessages.h"
#include "launchers/SystemTools.h"
#include "launchers/WebHyperlink.h"
#include "launchers/WebUrls.h"
#include "platform/ui/Services.h"
#include "shutdown/ShutdownCommands.h"
#include "sysinfo/HardwareReportActions.h"
#include "sysinfo/SysInfoLocator.h"

#include <QLineEdit>
#include <QPushButton>

void MainWindow::showMessage(const BoxMessage& message) {
    form_.services().message(this, message);
}

void MainWindow::LauncherClick(const QString& objectName) {
    const SystemToolRow* row = findSystemTool(objectName);
    if (!row || !form_.services().os.commands->startTool(row->command, row->style))
        showMessage(M404);
}

// The flag and the caption follow the tray only when the command reached it: with no drive, or no way to
// send the command, the button keeps saying what a click would do.
void MainWindow::Command32Click() {
    CdTray& tray = *form_.services().os.cdTray;
    const bool opening = !state().cdDoorOpen;
    if (!(opening ? tray.open() : tray.close())) {
        showMessage(M404);
        return;
    }
    state().cdDoorOpen = opening;
    Command32->setText(opening ? QStringLiteral("关闭光驱") : QStringLiteral("打开光驱"));
}

void MainWindow::Command29Click() {
    try {
        StartSysInfo(form_.services(), this);
    } catch (...) {
        showMessage(M404);
    }
}

void MainWindow::yunxinbClick() {
    const QString text = yunxintxt->text();
    CommandRunner& commands = *form_.services().os.commands;
    if (text.size() <= longestRunBoxText &&
        commands.startCommandLine(text.toStdString(), WindowStyle::Minimized))
        return;
    // The example must work here: the shut-down command this system's run box really starts.
    const std::string example = commands.typedCommandLine(shutdownCommand(ShutdownAction::Shutdown));
    showMessage(runBoxFailure(QString::fromStdString(example)));
}

void MainWindow::FeatureClick(int index) {
    const FeatureRow& row = featureRows().at(index);
    switch (row.action) {
    case FeatureRow::Action::ShowWindow:
        if (!form_.registry().showModeless(row.formName) && row.failure == FeatureRow::Failure::M301)
            showMessage(M301);
        break;
    case FeatureRow::Action::IpReport:
        try {
            startIpReport(form_.services(), this, state().ipReport);
            form_.services().message(this, state().ipReport, QString(), MessageIcon::None);
        } catch (...) {
            showMessage(M261);
        }
        break;
    case FeatureRow::Action::MakerDownload:
        openHyperlink(form_.services(), downloadPageUrl(form_.services().web));
        break;
    }
}
