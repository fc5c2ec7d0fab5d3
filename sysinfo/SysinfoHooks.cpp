#include "app/MainWindow.h"
#include "app/MainWindowHooks.h"
#include "platform/ui/Services.h"

#include <QListWidget>

// Start-up: the saved report, line by line, when there is one.
void hardwareReportStartupStep(MainForm& form) {
    QListWidget* list = form.widget()->findChild<QListWidget*>(QStringLiteral("List1"));
    list->clear();
    const auto bytes = form.services().os.dataFolder->readAll("\\system\\记忆\\硬件检测结果.txt");
    if (!bytes)
        return;
    QString text = form.services().fromAnsi(QByteArray::fromStdString(*bytes));
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    list->addItems(text.split(QStringLiteral("\r\n")));
}

void redetectHardware(MainForm&) {}
void copyHardwareReport(MainForm&) {}
void showSystemDetails(MainForm&) {}
void startIpReport(MainForm&) { throw std::runtime_error("no address table"); }
void StartSysInfo(MainForm&) {}
