// The main window's side of the system-information subsystem: List1 drawing the hardware report, the
// buttons beside it, the hidden window 检测 that detects, the IP address report and the close glyph. The
// report's own rules are tested on it (tests/sysinfo/tst_hardware_report_model.cpp).
#include "tests/app/AppHarness.h"
#include "tests/fakes/SampleMachine.h"

#include "app/ToolWindowTable.h"
#include "sysinfo/HardwareReportFile.h"
#include "tests/fakes/WindowControls.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <arpa/inet.h>

namespace {
// The path of the saved report, resolved under the fakes' data folder by dataPath.
const QString resultFile = QString::fromUtf8(hardwareReportPath);

// The text of each row of the main window's List1, in order: the report as the user sees it.
QStringList items(QWidget* window) {
    QStringList lines;
    auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QByteArray fileBytes(const AppHarness& app) {
    QFile file(app.fakes.dataPath(resultFile));
    // A missing or unreadable file reads as the marker <missing>, so comparisons show plainly when
    // nothing was saved.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The installed data's memory folder, which a fresh checkout may lack as an empty folder.
void ensureMemoryFolder(AppHarness& app) {
    // Writing an empty .keep file creates the memory folder. Tests that expect the report to be
    // saved call this first.
    app.fakes.writeData(QStringLiteral("/system/记忆/.keep"), {});
}

// The index of the IP report row in featureRows, which is the argument FeatureClick takes. qFatal
// ends the run if the table has no such row.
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
        fillSampleMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        // With no saved report, start-up loads the hidden 检测 window, which detects from the fake
        // management data, fills the list and saves the report.
        QCOMPARE(items(window), sampleMachineReport());
        const QByteArray bytes = fileBytes(app);
        // The file holds the lines joined by CRLF with a final CRLF, converted by toAnsi. Because
        // the report's last line is empty, the file ends in two CRLFs.
        QCOMPARE(bytes, app.fakes.services.toAnsi(sampleMachineReport().join("\r\n") + "\r\n"));
        QVERIFY(bytes.endsWith("\r\n\r\n"));
        Form* detection = app.forms.find(QStringLiteral("检测"));
        QVERIFY(detection->isLoaded());
        QVERIFY(!detection->window()->isVisible());
        QCOMPARE(detection->window()->windowTitle(), QStringLiteral("Form2"));
    }

    void laterStartsLoadTheSavedReport() {
        AppHarness app;
        // A control character in a saved line must come back unchanged, showing the file is loaded
        // as it stands and not rebuilt.
        const QStringList saved = {"主板:旧主板", "", QChar(5) + QStringLiteral("启动选项0 :a"), ""};
        app.fakes.writeData(resultFile, app.fakes.services.toAnsi(saved.join("\r\n") + "\r\n"));
        fillSampleMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QCOMPARE(items(window), saved);
        // A saved report means no management queries at start-up and no 检测 window.
        QVERIFY(app.fakes.management->queried.empty());
        QVERIFY(!app.forms.find(QStringLiteral("检测"))->isLoaded());
    }

    void failedComputerSystemBlockKeepsTheSummaryUnsaved() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillSampleMachine(*app.fakes.management);
        // Without Win32_ComputerSystem, only the first six lines of the report appear, and no file
        // is written.
        app.fakes.management->classes.erase("Win32_ComputerSystem");
        MainWindow* window = app.showMain();
        QCOMPARE(items(window), sampleMachineReport().mid(0, 6));
        QCOMPARE(fileBytes(app), QByteArray("<missing>"));
    }

    void redetectReplacesListAndFile() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillSampleMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        FormWindow* first = app.forms.find(QStringLiteral("检测"))->window();
        // The second machine differs by Z790, so both the list and the file can be told apart from
        // the first detection.
        fillSampleMachine(*app.fakes.management, "Z790");
        clickOn(window, "Command55");
        QCOMPARE(items(window), sampleMachineReport("Z790"));
        QCOMPARE(fileBytes(app),
                 app.fakes.services.toAnsi(sampleMachineReport("Z790").join("\r\n") + "\r\n"));
        QVERIFY(app.forms.find(QStringLiteral("检测"))->window() != first); // a new instance each time
    }

    // The waiting line is in the list before 检测 starts to detect, which holds up the program.
    void theWaitingLineShowsWhileDetecting() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillSampleMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QStringList shownWhileDetecting;
        // formLoaded fires as 检测 loads, before it detects, so the list captured here is what the
        // user sees while waiting.
        connect(&app.forms, &FormRegistry::formLoaded, this, [&](const QString& name) {
            if (name == QStringLiteral("检测"))
                shownWhileDetecting = items(window);
        });
        clickOn(window, "Command55");
        QCOMPARE(shownWhileDetecting, QStringList{QStringLiteral("电脑信息检测中，请稍候... ...")});
        QCOMPARE(items(window), sampleMachineReport());
    }

    void copyPutsTheReportOnTheClipboard() {
        AppHarness app;
        ensureMemoryFolder(app);
        fillSampleMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        clickOn(window, "Command48");
        // The clipboard receives the same CRLF text as the file, including the final CRLF.
        QCOMPARE(app.fakes.clipboard->content, sampleMachineReport().join("\r\n") + "\r\n");
        QCOMPARE(app.fakes.messages->shown.size(), 1);
        QCOMPARE(app.fakes.messages->shown[0].text, QStringLiteral("检测结果已复制到您的剪切板中！"));
        QCOMPARE(app.fakes.messages->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(app.fakes.messages->shown[0].icon, MessageIcon::Information);

        app.fakes.clipboard->succeed = false; // no claim of success when nothing was copied
        clickOn(window, "Command48");
        // A failed copy adds no second message.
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
        // Command49 runs one command: the quoted path of the data folder's 查看系统详细信息 script with
        // .cmd added, maximised.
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
        // Either an empty title or the program's own title is accepted.
        QVERIFY(shown.title.isEmpty() || shown.title == QStringLiteral("青禾工具箱"));
        QCOMPARE(shown.icon, MessageIcon::None);
        // The text shown is kept in the window state, and the next test shows it again after a
        // failure.
        QCOMPARE(window->state().ipReport, shown.text);
    }

    void ipReportFailureShowsItsMessageThenThePreviousReport() {
        AppHarness app;
        MainWindow* window = app.showMain();
        window->state().ipReport = QStringLiteral("上一次的报告");
        // callable set to false makes the address query fail. The error is shown first and the
        // report kept from before follows it.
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
        fillSampleMachine(*app.fakes.management);
        MainWindow* window = app.showMain();
        QVERIFY(app.forms.find(QStringLiteral("检测"))->isLoaded());
        window->Image17Click();
        // settle lets pending events run, so the unload has happened before the checks.
        app.settle();
        QVERIFY(!app.forms.find(QStringLiteral("检测"))->isLoaded());
        QVERIFY(app.forms.quitRequests > 0); // nothing else is open: the program ends
    }
};

QTEST_MAIN(TestHardwareReport)
#include "tst_hardware_report.moc"
