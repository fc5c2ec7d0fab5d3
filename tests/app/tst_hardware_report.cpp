// The main window's side of the system-information subsystem: the hardware report on the main page,
// its buttons and result file, the hidden window 检测, the IP address report and the close glyph.
#include "tests/app/AppHarness.h"

#include "app/ToolWindowTable.h"
#include "sysinfo/HardwareReportFile.h"
#include "tests/fakes/WindowControls.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <arpa/inet.h>

namespace {
const QString resultFile = QString::fromUtf8(hardwareReportPath);

ManagementInstance one(const char* property, const char* value) {
    return ManagementInstance().set(property, value);
}

void fillMachine(FakeManagementService& wmi, const char* board = "PRIME B560M-A") {
    wmi.classes["Win32_BaseBoard"] = {one("Product", board)};
    wmi.classes["Win32_Processor"] = {one("Name", "Intel(R) Core(TM) i5-11400")};
    wmi.classes["Win32_PhysicalMemory"] = {one("Capacity", "8589934592"), one("Capacity", "8589934592")};
    wmi.classes["Win32_DiskDrive"] = {one("Model", "Samsung SSD 860 EVO 500GB")};
    wmi.classes["Win32_VideoController"] = {one("Description", "Intel UHD Graphics 730")};
    wmi.classes["Win32_NetworkAdapter"] = {one("Name", "Intel I219-V").set("NetConnectionID", "本地连接")};
    ManagementInstance system;
    for (const char* name : {"Name", "Status", "SystemType", "Manufacturer", "Model", "Domain", "UserName",
                             "BootupState", "PrimaryOwnerName", "CreationClassName", "Description"})
        system.set(name, "x");
    system.set("TotalPhysicalMemory", "17179869184")
        .setList("SystemStartupOptions", std::vector<std::string>{"quiet"});
    wmi.classes["Win32_ComputerSystem"] = {system};
}

QStringList expectedReport(const char* board = "PRIME B560M-A") {
    return {QStringLiteral("主板:") + board,
            "cpu:Intel(R) Core(TM) i5-11400",
            "内存条:2条8192M 总计16384M",
            "硬盘:Samsung SSD 860 EVO 500GB",
            "显卡:Intel UHD Graphics 730",
            "网卡:Intel I219-V",
            "计算机名称: x",
            "状态: x",
            "类型: x",
            "生产厂家: x",
            "型号: x",
            "内存: ~16777mb",
            "域: x",
            "当前用户: x",
            "启动状态x",
            "该计算机属于x",
            "系统类型x",
            "计算机类类型x",
            QChar(5) + QStringLiteral("启动选项0 :quiet"),
            ""};
}

QStringList items(QWidget* window) {
    QStringList lines;
    auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QByteArray fileBytes(const AppHarness& app) {
    QFile file(app.fakes.dataPath(resultFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The installed data's memory folder, which a fresh checkout may lack as an empty folder.
void ensureMemoryFolder(AppHarness& app) {
    app.fakes.writeData(QStringLiteral("/system/记忆/.keep"), {});
}

int ipReportRow() {
    for (size_t i = 0; i < featureRows().size(); ++i)
        if (featureRows()[i].action == FeatureRow::Action::IpReport)
            return int(i);
    qFatal("no IP report row");
}
} // namespace

class TestHardwareReport : public QObject {
    Q_OBJECT
private slots:
    void firstStartDetectsAndSavesTheReport() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QCOMPARE(items(window), expectedReport());
        const QByteArray bytes = fileBytes(app);
        QCOMPARE(bytes, app.fakes.services.toAnsi(expectedReport().join("\r\n") + "\r\n"));
        QVERIFY(bytes.endsWith("\r\n\r\n"));
        Form* detection = app.forms.find(QStringLiteral("检测"));
        QVERIFY(detection->isLoaded());
        QVERIFY(!detection->window()->isVisible());
        QCOMPARE(detection->window()->windowTitle(), QStringLiteral("Form2"));
    }

    void laterStartsLoadTheSavedReport() {
        AppHarness app;
        const QStringList saved = {"主板:旧主板", "", QChar(5) + QStringLiteral("启动选项0 :a"), ""};
        app.fakes.writeData(resultFile, app.fakes.services.toAnsi(saved.join("\r\n") + "\r\n"));
        fillMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QCOMPARE(items(window), saved);
        QVERIFY(app.fakes.management->queried.empty());
        QVERIFY(!app.forms.find(QStringLiteral("检测"))->isLoaded());
    }

    // A stored file far larger than any report would fill the list for many seconds before the window shows.
    void aReportTooLargeToBeRealIsDetectedAgain() {
        AppHarness app;
        app.fakes.writeData(resultFile, QByteArray(qsizetype(largestHardwareReport) + 1, 'x'));
        fillMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QCOMPARE(items(window), expectedReport());
        QCOMPARE(fileBytes(app), app.fakes.services.toAnsi(expectedReport().join("\r\n") + "\r\n"));
    }

    void failedComputerSystemBlockKeepsTheSummaryUnsaved() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillMachine(*app.fakes.management);
        app.fakes.management->classes.erase("Win32_ComputerSystem");
        MainWindow* window = app.showMain();
        QCOMPARE(items(window), expectedReport().mid(0, 6));
        QCOMPARE(fileBytes(app), QByteArray("<missing>"));
    }

    void redetectReplacesListAndFile() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        FormWindow* first = app.forms.find(QStringLiteral("检测"))->window();
        fillMachine(*app.fakes.management, "Z790");
        clickOn(window, "Command55");
        QCOMPARE(items(window), expectedReport("Z790"));
        QCOMPARE(fileBytes(app), app.fakes.services.toAnsi(expectedReport("Z790").join("\r\n") + "\r\n"));
        QVERIFY(app.forms.find(QStringLiteral("检测"))->window() != first); // a new instance each time
    }

    void copyPutsTheReportOnTheClipboard() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        clickOn(window, "Command48");
        QCOMPARE(app.fakes.clipboard->content, expectedReport().join("\r\n") + "\r\n");
        QCOMPARE(app.fakes.messages->shown.size(), 1);
        QCOMPARE(app.fakes.messages->shown[0].text, QStringLiteral("检测结果已复制到您的剪切板中！"));
        QCOMPARE(app.fakes.messages->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(app.fakes.messages->shown[0].icon, MessageIcon::Information);

        app.fakes.clipboard->succeed = false; // no claim of success when nothing was copied
        clickOn(window, "Command48");
        QCOMPARE(app.fakes.messages->shown.size(), 1);
    }

    void detailsStartTheScriptMaximised() {
        AppHarness app;
        MainWindow* window = app.showMain();
        app.fakes.commands->calls.clear();
        clickOn(window, "Command49");
        QCOMPARE(app.fakes.commands->calls.size(), size_t(1));
        const auto& call = app.fakes.commands->calls[0];
        QCOMPARE(call.style, WindowStyle::Maximized);
        const QString script = app.fakes.dataPath(QStringLiteral("\\system\\cmd\\查看系统详细信息"));
        QCOMPARE(QString::fromStdString(call.commandLine), '"' + script + ".cmd\"");
        QCOMPARE(call.tool.linuxStandIns.size(), size_t(1));
        QVERIFY(call.tool.linuxStandIns[0].inTerminal);
        QCOMPARE(call.tool.linuxStandIns[0].argv,
                 std::vector<std::string>({"sh", (script + ".sh").toStdString()}));
    }

    void ipReportIsShownWithTheApplicationTitle() {
        AppHarness app;
        app.fakes.ipAddresses->rows =
            std::vector<IpAddressRow>{{inet_addr("127.0.0.1"), inet_addr("255.0.0.0"), 0}};
        MainWindow* window = app.showMain();
        app.fakes.messages->shown.clear();
        window->FeatureClick(ipReportRow());
        QCOMPARE(app.fakes.messages->shown.size(), 1);
        const auto& shown = app.fakes.messages->shown[0];
        QVERIFY(shown.text.startsWith(QStringLiteral("您的电脑里一共有 1个IP 地址，分别是：\r\n")));
        QVERIFY(shown.text.contains(QStringLiteral("IP 地址 : 127.0.0.1\r\n子网掩码 :   255.0.0.0\r\n")));
        QVERIFY(shown.title.isEmpty() || shown.title == QStringLiteral("青禾工具箱"));
        QCOMPARE(shown.icon, MessageIcon::None);
        QCOMPARE(window->state().ipReport, shown.text);
    }

    void ipReportFailureShowsItsMessageThenThePreviousReport() {
        AppHarness app;
        MainWindow* window = app.showMain();
        window->state().ipReport = QStringLiteral("上一次的报告");
        app.fakes.ipAddresses->callable = false;
        app.fakes.messages->shown.clear();
        window->FeatureClick(ipReportRow());
        QCOMPARE(app.fakes.messages->shown.size(), 2);
        QCOMPARE(app.fakes.messages->shown[0].text, QStringLiteral("出错了！—未知错误"));
        QCOMPARE(app.fakes.messages->shown[0].title, QStringLiteral("青禾工具箱"));
        QCOMPARE(app.fakes.messages->shown[0].icon, MessageIcon::None);
        QCOMPARE(app.fakes.messages->shown[1].text, QStringLiteral("上一次的报告"));
    }

    void closeGlyphUnloadsTheDetectionWindow() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QVERIFY(app.forms.find(QStringLiteral("检测"))->isLoaded());
        window->Image17Click();
        app.settle();
        QVERIFY(!app.forms.find(QStringLiteral("检测"))->isLoaded());
        QVERIFY(app.forms.quitRequests > 0); // nothing else is open: the program ends
    }
};

QTEST_MAIN(TestHardwareReport)
#include "tst_hardware_report.moc"
