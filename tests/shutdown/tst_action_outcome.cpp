/*
 * Checks actionFailure. It takes an action, its command line, and what was seen of the command:
 * whether it ended, its exit code and its output. From these it returns either nothing, meaning
 * the command counts as started, or a warning box. The box text names the action and the command,
 * gives the exit code or says the command was stopped, and then adds the trimmed output, up to
 * eight lines, after a blank line. In each row the expected text is empty exactly when no box is
 * expected.
 */
#include "shutdown/ActionOutcome.h"

#include "tests/fakes/Fetch.h"

#include <QTest>

// Registered so the action can be a QTest data column.
Q_DECLARE_METATYPE(ShutdownAction)

// What the scheduler makes of an action's command once it has watched it: started, or failed with a box that
// says why in the command's own words.
class TestActionOutcome : public QObject {
    Q_OBJECT
private slots:
    void outcome_data() {
        QTest::addColumn<ShutdownAction>("action");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("text"); // empty: the command counts as started
        // The common text for this command refused with exit code 1; rows add the output after it.
        const QString refused = QStringLiteral("关机没有成功：“systemctl poweroff”返回了错误（退出码 1）。");
        // clang-format off
        QTest::newRow("ended well") << ShutdownAction::Shutdown << "systemctl poweroff" << true << 0
            << QByteArray("Scheduled\n") << "";
        // A command that has not ended counts as started, whatever its exit code.
        QTest::newRow("still running when the watch ended") << ShutdownAction::Shutdown << "systemctl poweroff"
            << false << 0 << QByteArray() << "";
        QTest::newRow("refused, in its own words") << ShutdownAction::Shutdown << "systemctl poweroff" << true << 1
            << QByteArray("Access denied\n") << refused + "\n\nAccess denied";
        QTest::newRow("refused without a word") << ShutdownAction::Shutdown << "systemctl poweroff" << true << 1
            << QByteArray() << refused;
        // Blank lines are dropped, and each kept line loses its trailing spaces and carriage
        // return but keeps its leading spaces.
        QTest::newRow("blank lines and trailing blanks left out") << ShutdownAction::Shutdown
            << "systemctl poweroff" << true << 1 << QByteArray("\n  Access denied  \r\n\r\n\n") << refused + "\n\n  Access denied";
        // Exit code -1 gives the stopped wording instead of an exit code.
        QTest::newRow("killed") << ShutdownAction::Restart << "systemctl reboot" << true << -1 << QByteArray()
            << "重启没有成功：“systemctl reboot”被中止。";
        // The console's CRLF line end is removed as well.
        QTest::newRow("log off on Windows, in the console's words") << ShutdownAction::LogOff
            << "shutdown.exe -l" << true << 1190 << QByteArray("拒绝访问。(5)\r\n")
            << "注销没有成功：“shutdown.exe -l”返回了错误（退出码 1190）。\n\n拒绝访问。(5)";
        QTest::newRow("a long story: its last eight lines") << ShutdownAction::LogOff
            << "loginctl terminate-session 3" << true << 1
            << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n")
            << "注销没有成功：“loginctl terminate-session 3”返回了错误（退出码 1）。\n\n3\n4\n5\n6\n7\n8\n9\n10";
        // A 200-character line is cut to 159 characters plus an ellipsis, 160 in all.
        QTest::newRow("a long line is cut") << ShutdownAction::Shutdown << "systemctl poweroff" << true << 1
            << QByteArray(200, 'x') << refused + "\n\n" + QString(159, QLatin1Char('x')) + "…";
        // clang-format on
    }
    void outcome() {
        const std::optional<BoxMessage> failure = actionFailure(
            fetch<ShutdownAction>("action"), fetch<QString>("commandLine"),
            {fetch<bool>("ended"), fetch<int>("exitCode"), fetch<QByteArray>("output").toStdString()});
        const QString text = fetch<QString>("text");
        QCOMPARE(failure.has_value(), !text.isEmpty());
        if (!failure)
            return;
        QCOMPARE(failure->text, text);
        // Every failing row expects this title and the warning icon.
        QCOMPARE(failure->title, QStringLiteral("错误-404"));
        QCOMPARE(failure->icon, MessageIcon::Warning);
    }
};

QTEST_GUILESS_MAIN(TestActionOutcome)
#include "tst_action_outcome.moc"
