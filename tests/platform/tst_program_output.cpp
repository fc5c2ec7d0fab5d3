/*
 * Runs real programs through runProgram and checks the flags in ProgramOutput, its exit code and
 * the standard output it collected. When nothing could be started, the table expects started and
 * finished false with exitCode -1. The hang test starts a shell that puts sleep in the background,
 * prints its pid and waits. With a 300 ms limit the run must end unfinished, and the printed pid
 * must stop running within two seconds.
 */
#include "platform/linux/ProgramOutput.h"

#include <QFile>
#include <QTest>

#include <chrono>

using Argv = std::vector<std::string>;
Q_DECLARE_METATYPE(Argv)

namespace {
// Running, not a zombie waiting to be reaped.
bool running(const QByteArray& pid) {
    // The state letter in /proc/<pid>/stat follows the command name in parentheses. The last ')'
    // is searched because the name itself may hold parentheses, and the state sits two characters
    // after it, past the space.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int afterName = text.lastIndexOf(')');
    return afterName > 0 && text.mid(afterName + 2, 1) != "Z";
}
} // namespace

class TestProgramOutput : public QObject {
    Q_OBJECT
private slots:
    // The printf row passes spaces, `$(...)` and `*` as arguments, and its output shows that each
    // one arrives as one literal argument with no shell expansion.
    void runs_data() {
        QTest::addColumn<Argv>("argv");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("prints its arguments as given") << Argv{"printf", "%s|", "two words", ";$(id)", "*"}
            << true << true << 0 << "two words|;$(id)|*|";
        QTest::newRow("fails") << Argv{"false"} << true << true << 1 << "";
        // cat exits 0 with no text, so the program finds nothing on its standard input.
        QTest::newRow("reads nothing from standard input") << Argv{"cat"} << true << true << 0 << "";
        // ls exits 2 and prints its complaint to standard error, which stays out of text.
        QTest::newRow("error output is not collected") << Argv{"ls", "/no/such/folder"} << true << true << 2 << "";
        QTest::newRow("missing") << Argv{"no-such-program-anywhere"} << false << false << -1 << "";
        QTest::newRow("not a program") << Argv{"/etc/hostname"} << false << false << -1 << "";
        QTest::newRow("nothing") << Argv{} << false << false << -1 << "";
        // clang-format on
    }
    void runs() {
        QFETCH(Argv, argv);
        QFETCH(bool, started);
        QFETCH(bool, finished);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        const ProgramOutput output = runProgram(argv, std::chrono::seconds(10));
        QCOMPARE(output.started, started);
        QCOMPARE(output.finished, finished);
        QCOMPARE(output.exitCode, exitCode);
        QCOMPARE(QString::fromStdString(output.text), text);
    }

    // A program that outlives its time is killed with the children it started; what it printed is kept.
    void aHungProgramIsKilledWithItsChildren() {
        const ProgramOutput output =
            runProgram({"/bin/sh", "-c", "sleep 5 & echo $!; wait"}, std::chrono::milliseconds(300));
        QVERIFY(output.started);
        QVERIFY(!output.finished);
        QVERIFY(!output.succeeded());
        // The shell echoes the background sleep's pid; trimmed() drops the newline before it is
        // used in the /proc path.
        const QByteArray sleeper = QByteArray::fromStdString(output.text).trimmed();
        QVERIFY(!sleeper.isEmpty());
        // Polls for up to 2000 ms, because the killed child may take a moment to disappear or be
        // reaped.
        QTRY_VERIFY_WITH_TIMEOUT(!running(sleeper), 2000);
    }
};

QTEST_GUILESS_MAIN(TestProgramOutput)
#include "tst_program_output.moc"
