/*
 * Checks the main window's launcher page and run box against AppHarness's fakes. The systemTools
 * table gives each button's object name, caption and kind. Tests click buttons and then read what
 * the fake command runner, CD tray and message list recorded, after clearing the calls made at
 * start-up. A failed start must show M404, a refused run box line must show M404R, and a
 * featureRows row either opens its own window or reports M301.
 */
#include "tests/app/AppHarness.h"

#include "app/ToolWindowTable.h"
#include "launchers/LauncherMessages.h"
#include "launchers/SystemTools.h"
#include "tests/fakes/WindowControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Args = std::vector<std::string>;
// Lets argument vectors be used in a QTest data column.
Q_DECLARE_METATYPE(Args)

class TestLaunchers : public QObject {
    Q_OBJECT
private slots:
    // Checks the captions in systemTools' table order, then that each button on the page shows its
    // caption, measures 137 by 41 and follows the previous one in reading order.
    void systemToolPageHoldsTheThirtyEightButtonsInOrder() {
        const QStringList expected = {
            "打开C盘",    "打开D盘",      "打开E盘",       "打开F盘",
            "计算器",     "记事本",       "打开IE",        "控制面板",
            "日期时间",   "声音",         "电源选项",      "桌面图标设置",
            "显示外观",   "显示器设置",   "屏幕保护",      "用户账户",
            "键盘",       "鼠标",         "设备管理器",    "字体",
            "游戏控制器", "添加新打印机", "系统属性",      "设置程序访问和计算机默认值",
            "区域和语言", "打印机",       "添加/删除程序", "打开光驱",
            "资源管理器", "任务管理器",   "系统信息",      "IE设置",
            "组策略",     "命令提示符",   "系统服务",      "ping网关",
            "系统配置",   "本地连接"};
        QStringList captions;
        for (const SystemToolRow& row : systemTools())
            captions << row.caption;
        QCOMPARE(captions, expected);

        AppHarness app;
        MainWindow* window = app.showMain();
        int previousTop = -1, previousLeft = -1;
        for (const SystemToolRow& row : systemTools()) {
            QPushButton* b = controlOf<QPushButton>(window, row.objectName);
            QCOMPARE(b->text(), row.caption);
            QCOMPARE(b->size(), QSize(137, 41));
            // Reading order: rows from top to bottom, each from left to right.
            QVERIFY(b->y() > previousTop || (b->y() == previousTop && b->x() > previousLeft));
            previousTop = b->y();
            previousLeft = b->x();
        }
        QCOMPARE(controlOf<QPushButton>(window, "Command33")->toolTip(),
                 QStringLiteral("常规 引导 服务 启动 工具等"));
    }

    void launcherButtonsStartTheirToolWithItsStyle_data() {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("style");
        // The styles are stored as ints to match the int data column.
        const int min = int(WindowStyle::Minimized), normal = int(WindowStyle::Normal),
                  max = int(WindowStyle::Maximized);
        // The command line must reach the runner exactly, including trailing spaces such as those
        // after NotePad and explorer.exe.
        QTest::newRow("C drive") << "Command1" << "EXPLORER.EXE C:\\" << min;
        QTest::newRow("F drive") << "Command4" << "EXPLORER.EXE F:\\" << min;
        QTest::newRow("calculator") << "Command5" << "calc.exe" << max;
        QTest::newRow("notepad") << "Command6" << "NotePad " << normal;
        QTest::newRow("desktop icons") << "Command51" << "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0" << min;
        QTest::newRow("keyboard") << "Command46" << "rundll32.exe shell32.dll,Control_RunDLL main.cpl @1,,1" << min;
        QTest::newRow("explorer") << "Command30" << "c:\\windows\\explorer.exe " << min;
        QTest::newRow("task manager") << "Command31" << "c:\\windows\\system32\\taskmgr.exe" << normal;
        QTest::newRow("ping") << "Command38" << "cmd /c ping 192.168.0.254 -t" << min;
        QTest::newRow("network") << "Command37" << "rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl" << min;
        // clang-format on
    }
    void launcherButtonsStartTheirToolWithItsStyle() {
        QFETCH(QString, name);
        QFETCH(QString, commandLine);
        QFETCH(int, style);
        AppHarness app;
        MainWindow* window = app.showMain();
        app.fakes.commands->calls.clear(); // start-up's own calls
        controlOf<QPushButton>(window, name)->click();
        QCOMPARE(app.fakes.commands->calls.size(), size_t(1));
        const FakeCommandRunner::Call& call = app.fakes.commands->calls[0];
        QCOMPARE(call.kind, FakeCommandRunner::Call::Tool);
        QCOMPARE(QString::fromStdString(call.commandLine), commandLine);
        QCOMPARE(int(call.style), style);
        QVERIFY(!call.tool.linuxStandIns.empty());
        QVERIFY(app.fakes.messages->shown.isEmpty());
    }

    void everyLauncherReportsAFailedStart() {
        AppHarness app;
        MainWindow* window = app.showMain();
        app.fakes.commands->succeed = false;
        int launchers = 0;
        for (const SystemToolRow& row : systemTools()) {
            // Only rows of kind Command are launchers. Other kinds are skipped here.
            if (row.kind != SystemToolRow::Kind::Command)
                continue;
            ++launchers;
            controlOf<QPushButton>(window, row.objectName)->click();
            // Each failed start adds exactly one message, so the count grows with the number of
            // launchers clicked.
            QCOMPARE(app.fakes.messages->shown.size(), launchers);
            QCOMPARE(app.fakes.messages->shown.last().title, M404.title);
            QCOMPARE(app.fakes.messages->shown.last().text, M404.text);
            QCOMPARE(app.fakes.messages->shown.last().icon, MessageIcon::Information);
        }
        // Of the 38 buttons, 36 are Command rows.
        QCOMPARE(launchers, 36);
    }

    void cdTrayAlternatesWhateverTheDrive() {
        AppHarness app;
        MainWindow* window = app.showMain();
        QPushButton* tray = controlOf<QPushButton>(window, "Command32");
        QCOMPARE(tray->text(), QStringLiteral("打开光驱"));
        tray->click();
        // The caption flips with each successful open or close.
        QCOMPARE(tray->text(), QStringLiteral("关闭光驱"));
        tray->click();
        QCOMPARE(tray->text(), QStringLiteral("打开光驱"));
        QCOMPARE(app.fakes.cdTray->commands, (std::vector<std::string>{"open", "close"}));
        // No drive, or no way to reach it: every click says so, and the button keeps its word.
        app.fakes.cdTray->succeed = false;
        tray->click();
        tray->click();
        QCOMPARE(tray->text(), QStringLiteral("打开光驱"));
        QVERIFY(!app.mainForm().state.cdDoorOpen);
        // While clicks fail, the door is still taken as closed, so every failed click asks to open
        // again: open, close, then open twice.
        QCOMPARE(app.fakes.cdTray->commands, (std::vector<std::string>{"open", "close", "open", "open"}));
        // One message for each of the two failed clicks.
        QCOMPARE(app.fakes.messages->shown.size(), 2);
        QCOMPARE(app.fakes.messages->shown[0].title, M404.title);
        QCOMPARE(app.fakes.messages->shown[0].text, M404.text);
    }

    // What the run box hands the runner decides the outcome: the fake finds only the programs below on its
    // PATH and, like the real runner, starts nothing from a line without a program.
    void runBoxStartsTheTextAsTyped_data() {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<Args>("argv"); // the program and arguments started; none: nothing starts
        QTest::addColumn<bool>("refused");
        QTest::newRow("shutdown example") << "shutdown.exe -s" << Args{"shutdown.exe", "-s"} << false;
        // Shell characters reach the program as plain words, split only on blanks.
        QTest::newRow("shell syntax stays text") << "echo a; rm -rf / | cat $(id)" << Args{"echo", "a;", "rm", "-rf", "/", "|", "cat", "$(id)"} << false;
        QTest::newRow("leading blanks kept") << "   calc" << Args{"calc"} << false;
        QTest::newRow("no such program") << "no-such-program-here" << Args{"no-such-program-here"} << true;
        QTest::newRow("empty") << "" << Args{} << true;
        QTest::newRow("only blanks") << "   " << Args{} << true;
        // 500 quote characters leave a single word of 249 quotes. That is not a program on the
        // fake's PATH, so the start is refused.
        QTest::newRow("only quotes") << QString(500, QLatin1Char('"')) << Args{std::string(249, '"')} << true;
        QTest::newRow("very long") << QStringLiteral("prog ") + QString(10000, QLatin1Char('x')) << Args{"prog", std::string(10000, 'x')} << false;
        // longestRunBoxText characters in all, 5 of them for "prog ", are accepted. One character
        // more and nothing starts, and the user is told, as with any refused line.
        QTest::newRow("as long as a command line may be") << QStringLiteral("prog ") + QString(longestRunBoxText - 5, QLatin1Char('x')) << Args{"prog", std::string(longestRunBoxText - 5, 'x')} << false;
        QTest::newRow("one character longer") << QStringLiteral("prog ") + QString(longestRunBoxText - 4, QLatin1Char('x')) << Args{} << true;
        QTest::newRow("100 KB pasted") << QStringLiteral("prog ") + QString(100000, QLatin1Char('x')) << Args{} << true;
        // clang-format on
    }
    void runBoxStartsTheTextAsTyped() {
        QFETCH(QString, text);
        QFETCH(Args, argv);
        QFETCH(bool, refused);
        AppHarness app;
        MainWindow* window = app.showMain();
        // Only these names count as found. Any other program is refused.
        app.fakes.commands->programsOnPath = {"shutdown.exe", "echo", "calc", "prog"};
        app.fakes.commands->calls.clear(); // start-up's own calls
        controlOf<QLineEdit>(window, "yunxintxt")->setText(text);
        controlOf<QPushButton>(window, "yunxinb")->click();
        const std::vector<FakeCommandRunner::Call>& calls = app.fakes.commands->calls;
        if (argv.empty()) { // nothing may start: no call, or one whose line holds no program
            QVERIFY(calls.empty() ||
                    (calls.size() == 1 && calls[0].kind == FakeCommandRunner::Call::CommandLine &&
                     calls[0].argv.empty()));
        } else { // the line as typed, split by the platform only: no shell, no trimming
            QCOMPARE(calls.size(), size_t(1));
            QCOMPARE(calls[0].kind, FakeCommandRunner::Call::CommandLine);
            QCOMPARE(QString::fromStdString(calls[0].commandLine), text);
            QCOMPARE(calls[0].argv, argv);
            QCOMPARE(calls[0].style, WindowStyle::Minimized);
        }
        // The box keeps its text whether the start was refused or not.
        QCOMPARE(controlOf<QLineEdit>(window, "yunxintxt")->text(), text);
        if (refused) {
            QCOMPARE(app.fakes.messages->shown.size(), 1);
            QCOMPARE(app.fakes.messages->shown[0].title, M404R.title);
            QCOMPARE(app.fakes.messages->shown[0].text, M404R.text);
            QCOMPARE(app.fakes.messages->shown[0].icon, MessageIcon::Information);
        } else {
            QVERIFY(app.fakes.messages->shown.isEmpty());
        }
    }

    // Clicks each ShowWindow button twice. A row with a form must have it loaded as a window of
    // its own, not as a child of the main window. A row without a form shows M301 on each click
    // when its failure is M301, and otherwise shows nothing.
    void featureRowsShowTheirWindowOnce() {
        AppHarness app;
        MainWindow* window = app.showMain();
        for (const FeatureRow& row : featureRows()) {
            if (row.action != FeatureRow::Action::ShowWindow)
                continue;
            Form* form = app.forms.find(row.formName);
            const int messagesBefore = int(app.fakes.messages->shown.size());
            controlOf<QPushButton>(window, row.buttonName)->click();
            controlOf<QPushButton>(window, row.buttonName)->click();
            if (form) {
                QVERIFY2(form->isLoaded(), qPrintable(row.formName));
                QCOMPARE(window->findChildren<QWidget*>(row.formName).size(), 0); // a window of its own
                form->discard();
            } else if (row.failure == FeatureRow::Failure::M301) {
                // Plus 2, one message for each click.
                QCOMPARE(app.fakes.messages->shown.size(), messagesBefore + 2);
                QCOMPARE(app.fakes.messages->shown.last().title, M301.title);
                QCOMPARE(app.fakes.messages->shown.last().text, M301.text);
            } else {
                QCOMPARE(app.fakes.messages->shown.size(), messagesBefore); // the scheduler has no message
            }
        }
    }
};

QTEST_MAIN(TestLaunchers)
#include "tst_launchers.moc"
