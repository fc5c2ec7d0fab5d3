/*
 * Exercises the Linux command runner, the GBK codec and the local data folder. Small shell
 * programs written into a temporary folder go first on a narrowed PATH. Each one appends its name
 * and bracketed arguments to one log, which waitForLog polls, so a test sees exactly which program
 * started and with which arguments. initTestCase saves PATH and XDG_CURRENT_DESKTOP and writes the
 * programs before any test runs, init deletes the log so each test reads only its own start, and
 * cleanupTestCase restores the environment. Tests that change XDG_SESSION_ID or HOME put the old
 * value back themselves.
 */
#include "platform/Logging.h"
#include "platform/linux/Desktop.h"
#include "platform/linux/LinuxBackends.h"
#include "tests/fakes/CapturedLog.h"
#include "tests/fakes/Fetch.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {
// A stub program that appends its name and arguments to a log, for the runner to start.
void writeStub(const QString& folder, const QString& name, const QString& log) {
    QFile stub(folder + QLatin1Char('/') + name);
    stub.open(QIODevice::WriteOnly);
    // The name goes first, then every argument in brackets, then the line feed. The log counts as
    // finished only once that line feed is written, which waitForLog relies on.
    stub.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"%1\" >> \"%2\"\nfor a in \"$@\"; do printf ' [%s]' "
                              "\"$a\" >> \"%2\"; done\n"
                              "printf '\\n' >> \"%2\"\n")
                   .arg(name, log)
                   .toUtf8());
    stub.close();
    // The owner must be able to execute the file, or the runner cannot start it.
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A stub program whose body is the given shell text.
void writeScript(const QString& folder, const QString& name, const QString& body) {
    QFile stub(folder + QLatin1Char('/') + name);
    stub.open(QIODevice::WriteOnly);
    stub.write(QStringLiteral("#!/bin/sh\n%1\n").arg(body).toUtf8());
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ToolCommand onlyStandIn(const char* program) {
    // One entry for any desktop: the program plus the fixed argument an argument, with the last
    // field false. The ends well row echoes that argument back.
    return {"x.exe", {{StandIn::Desktop::Any, {program, "an argument"}, false}}};
}

QString waitForLog(const QString& log) {
    // Up to 100 tries 20 ms apart, about two seconds, waiting for the log to end with a line feed;
    // an empty string means nothing finished in time.
    for (int i = 0; i < 100; ++i) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            if (text.endsWith('\n'))
                return QString::fromUtf8(text);
        }
        QTest::qWait(20);
    }
    return {};
}
} // namespace

class TestLinuxServices : public QObject {
    Q_OBJECT
    QTemporaryDir stubs;
    QByteArray savedPath;
    QByteArray savedDesktop;

private slots:
    void initTestCase() {
        savedPath = qgetenv("PATH");
        savedDesktop = qgetenv("XDG_CURRENT_DESKTOP");
        for (const char* name : {"gnome-calculator", "kcalc", "xcalc", "x-terminal-emulator", "xterm"})
            writeStub(stubs.path(), QString::fromLatin1(name), stubs.filePath(QStringLiteral("log")));
        // Only the stubs and the basic tools the stubs need.
        qputenv("PATH", stubs.path().toUtf8() + ":/usr/bin:/bin");
    }
    void cleanupTestCase() {
        qputenv("PATH", savedPath);
        qputenv("XDG_CURRENT_DESKTOP", savedDesktop);
    }
    void init() { QFile::remove(stubs.filePath(QStringLiteral("log"))); }

    void startsAProgramWithItsArgumentsAsGiven() {
        auto runner = makeLinuxCommandRunner();
        // The quotes group two words into one argument, and ;$(id) reaches the program unexpanded,
        // as the expected log shows.
        QVERIFY(runner->startCommandLine("xcalc \"two words\" ;$(id)", WindowStyle::Minimized));
        QCOMPARE(waitForLog(stubs.filePath(QStringLiteral("log"))),
                 QStringLiteral("xcalc [two words] [;$(id)]\n"));
    }

    // Each failure says why in the trace once it is switched on (one line, matching `why`), and nothing is
    // printed until then.
    void failsForWhatCannotStart_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("why");
        // Empty and blank-only lines give the same warning.
        const QString empty = QStringLiteral("warning: nothing to start: the command line is empty");
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("blanks") << "   " << empty;
        QTest::newRow("unknown program") << "no-such-program-anywhere -x"
                                         << "warning: not found on PATH: no-such-program-anywhere -x";
        // Where a file system marks every file executable, the system refuses it instead.
        QTest::newRow("not executable") << "/etc/hostname"
                                        << "warning: (not an executable file: /etc/hostname|cannot start "
                                           "/etc/hostname: Exec format error)";
        // A folder cannot be started; the system refuses it.
        QTest::newRow("a folder") << "/usr"
                                  << "warning: cannot start /usr: Permission denied";
    }
    void failsForWhatCannotStart() {
        QFETCH(QString, line);
        QFETCH(QString, why);
        const auto start = [&] {
            return makeLinuxCommandRunner()->startCommandLine(line.toStdString(), WindowStyle::Normal);
        };
        // When the warnings of the commands category are already on from outside, lines would be
        // printed anyway, so only the second half is checked.
        if (lcCommands().isWarningEnabled()) {
            qInfo("the trace is switched on from outside: its silence is not checked");
        } else {
            // The failing start must leave nothing in this capture.
            const CapturedLog silent;
            QVERIFY(!start());
            QCOMPARE(silent.all(), QStringList());
        }
        // Switches the qinghe.commands category on for this capture. Exactly one line must come
        // from it, and the anchored pattern must match the whole line.
        const CapturedLog log(QStringLiteral("qinghe.commands=true"));
        QVERIFY(!start());
        const QStringList lines = log.lines("qinghe.commands");
        QCOMPARE(lines.size(), 1);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(why)).match(lines.first()).hasMatch(),
                 qPrintable(lines.first()));
    }

    void toolsPreferTheRunningDesktop_data() {
        // clang-format off
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("started");
        // The desktop value is a colon-separated list, and GNOME as its later item still selects
        // the Gnome entry.
        QTest::newRow("gnome") << "ubuntu:GNOME" << "gnome-calculator\n";
        QTest::newRow("kde") << "KDE" << "kcalc\n";
        // The Xfce entry names galculator, which is not on PATH, so the Any entries are tried in
        // order. no-such-calculator is missing too, and xcalc starts.
        QTest::newRow("xfce without its own tool") << "XFCE" << "xcalc\n";
        QTest::newRow("unknown desktop") << "" << "xcalc\n";
        // clang-format on
    }
    void toolsPreferTheRunningDesktop() {
        QFETCH(QString, desktop);
        QFETCH(QString, started);
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        using D = StandIn::Desktop;
        const ToolCommand calculator{"calc.exe",
                                     {{D::Gnome, {"gnome-calculator"}, false},
                                      {D::Kde, {"kcalc"}, false},
                                      {D::Xfce, {"galculator"}, false},
                                      {D::Any, {"no-such-calculator"}, false},
                                      {D::Any, {"xcalc"}, false}}};
        // Maximized adds no argument: the log must hold only the program name.
        QVERIFY(makeLinuxCommandRunner()->startTool(calculator, WindowStyle::Maximized));
        QCOMPARE(waitForLog(stubs.filePath(QStringLiteral("log"))), started);
    }

    void terminalToolsRunInATerminal() {
        // With no desktop set, only the Any entry can match.
        qputenv("XDG_CURRENT_DESKTOP", "");
        // The last field set to true makes the runner start the program through
        // x-terminal-emulator with -e, as the expected log shows.
        const ToolCommand top{"taskmgr.exe", {{StandIn::Desktop::Any, {"top"}, true}}};
        QVERIFY(makeLinuxCommandRunner()->startTool(top, WindowStyle::Normal));
        QCOMPARE(waitForLog(stubs.filePath(QStringLiteral("log"))),
                 QStringLiteral("x-terminal-emulator [-e] [top]\n"));
    }

    void aToolWithNoStandInOnPathFails() {
        const ToolCommand none{"x.exe", {{StandIn::Desktop::Any, {"no-such-tool"}, false}}};
        // The only entry's program is not on PATH, so nothing starts and the call reports false.
        QVERIFY(!makeLinuxCommandRunner()->startTool(none, WindowStyle::Normal));
    }

    // A watched tool tells how it ended and what it printed, error output included. It runs as a detached
    // start would: leading a new process session, with nothing to read.
    void watchedToolTellsHowItEnded_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        // Error output is collected with standard output, and the exit code 1 is reported as
        // given.
        QTest::newRow("refused") << "echo \"Access denied\" >&2\nexit 1" << 1
                                 << QByteArray("Access denied\n");
        QTest::newRow("ends well") << "echo \"$1\"" << 0 << QByteArray("an argument\n");
        // A process killed by a signal reports exit code -1 and no output.
        QTest::newRow("killed") << "kill -9 $$" << -1 << QByteArray();
        // Field 6 of /proc/$$/stat is the session id; it must equal the script's own pid, or the
        // script exits 3. Reading a line must fail, or it exits 4, so standard input must give
        // nothing.
        QTest::newRow("own session, empty input")
            << "set -- $(cat /proc/$$/stat)\n[ \"$6\" = \"$$\" ] || exit 3\nread -r line && exit 4\nexit 0"
            << 0 << QByteArray();
    }
    void watchedToolTellsHowItEnded() {
        QFETCH(QString, body);
        writeScript(stubs.path(), QStringLiteral("watched-tool"), body);
        std::unique_ptr<WatchedProgram> program =
            makeLinuxCommandRunner()->startWatchedTool(onlyStandIn("watched-tool"), WindowStyle::Minimized);
        QVERIFY(program);
        WatchedProgram::State state;
        // Polls for up to ten seconds, and state keeps the last value read, which the comparisons
        // below use.
        QTRY_VERIFY_WITH_TIMEOUT((state = program->state()).ended, 10000);
        QCOMPARE(state.exitCode, fetch<int>("exitCode"));
        QCOMPARE(QByteArray::fromStdString(state.output), fetch<QByteArray>("output"));
    }

    // A watched tool that is still running when nobody asks any more runs on, and is reaped when it ends.
    void aWatchedToolLeftRunningIsReaped() {
        const QString pidFile = stubs.filePath(QStringLiteral("pid"));
        // exec keeps the pid written to the file for the sleeping process, so the /proc entry
        // checked below belongs to the sleep.
        writeScript(stubs.path(), QStringLiteral("slow-tool"),
                    QStringLiteral("echo $$ > '%1'\nexec sleep 1").arg(pidFile));
        std::unique_ptr<WatchedProgram> program =
            makeLinuxCommandRunner()->startWatchedTool(onlyStandIn("slow-tool"), WindowStyle::Normal);
        QVERIFY(program);
        QTRY_VERIFY(QFile(pidFile).size() > 0);
        // The sleep lasts a second, so the tool should still be running when the handle is
        // dropped.
        QVERIFY(!program->state().ended);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString process = QStringLiteral("/proc/") + QString::fromLatin1(file.readAll().trimmed());
        // Dropping the handle must not kill the tool: its /proc entry must still be there right
        // after.
        program.reset();
        QVERIFY(QFile::exists(process));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(process), 10000); // a zombie would stay listed
    }

    void aWatchedToolThatCannotStartIsNull() {
        // A program not on PATH yields a null handle.
        QVERIFY(
            !makeLinuxCommandRunner()->startWatchedTool(onlyStandIn("no-such-tool"), WindowStyle::Normal));
        writeScript(stubs.path(), QStringLiteral("not-executable"), QStringLiteral("exit 0"));
        // With only owner read permission the script exists but cannot be executed, so this start
        // yields null too.
        QFile::setPermissions(stubs.filePath(QStringLiteral("not-executable")), QFile::ReadOwner);
        QVERIFY(
            !makeLinuxCommandRunner()->startWatchedTool(onlyStandIn("not-executable"), WindowStyle::Normal));
    }

    // The form a user types: the stand-in that would start, else the generic one, else the Windows line.
    void typedCommandLineNamesTheStandIn_data() {
        // clang-format off
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("typed");
        // The Gnome entry matches, and its argument with a space comes back quoted.
        QTest::newRow("gnome") << "GNOME" << "gnome-calculator --mode \"two words\"";
        // The KDE entry's program is not installed, so the Any entry is named, although
        // no-such-calculator is not on PATH either.
        QTest::newRow("nothing installed for KDE") << "KDE" << "no-such-calculator";
        // clang-format on
    }
    void typedCommandLineNamesTheStandIn() {
        QFETCH(QString, desktop);
        QFETCH(QString, typed);
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        using D = StandIn::Desktop;
        const ToolCommand calculator{"calc.exe",
                                     {{D::Gnome, {"gnome-calculator", "--mode", "two words"}, false},
                                      {D::Kde, {"kcalc-not-installed"}, false},
                                      {D::Any, {"no-such-calculator"}, false}}};
        QCOMPARE(QString::fromStdString(makeLinuxCommandRunner()->typedCommandLine(calculator)), typed);
        const ToolCommand windowsOnly{"calc.exe", {}};
        // With no entries at all, the Windows command line itself is returned.
        QCOMPARE(makeLinuxCommandRunner()->typedCommandLine(windowsOnly), std::string("calc.exe"));
    }

    // The log-off command names the session the program runs in; logind picks when it is not known.
    void sessionTokenNamesTheLoginSession_data() {
        QTest::addColumn<QByteArray>("sessionId");
        QTest::addColumn<QString>("typed");
        QTest::newRow("known") << QByteArray("7") << "loginctl-stub terminate-session 7";
        // An empty XDG_SESSION_ID puts auto in place of the session token.
        QTest::newRow("unknown") << QByteArray() << "loginctl-stub terminate-session auto";
    }
    void sessionTokenNamesTheLoginSession() {
        QFETCH(QByteArray, sessionId);
        QFETCH(QString, typed);
        const QByteArray saved = qgetenv("XDG_SESSION_ID");
        qputenv("XDG_SESSION_ID", sessionId);
        const ToolCommand logOff{
            "shutdown.exe -l",
            {{StandIn::Desktop::Any, {"loginctl-stub", "terminate-session", "{session}"}, false}}};
        const QString result = QString::fromStdString(makeLinuxCommandRunner()->typedCommandLine(logOff));
        // The variable is put back before the comparison, because a failing QCOMPARE leaves the
        // function at once.
        qputenv("XDG_SESSION_ID", saved);
        QCOMPARE(result, typed);
    }

    // Folders opened on the home folder (drives the machine lacks, 资源管理器) never get a relative path.
    void homeTokenIsAnAbsoluteFolder_data() {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("typed");
        // {home} becomes HOME when that is an absolute path; unset, empty and relative values give
        // / instead.
        QTest::newRow("home") << QByteArray("/home/lin") << "files /home/lin";
        QTest::newRow("unset") << QByteArray() << "files /";
        QTest::newRow("empty") << QByteArray("") << "files /";
        QTest::newRow("relative") << QByteArray("lin") << "files /";
    }
    void homeTokenIsAnAbsoluteFolder() {
        QFETCH(QByteArray, home);
        QFETCH(QString, typed);
        const QByteArray saved = qgetenv("HOME");
        // A null array unsets HOME, while an empty one sets it to empty text, so the two rows
        // cover different cases.
        if (home.isNull())
            qunsetenv("HOME");
        else
            qputenv("HOME", home);
        const ToolCommand files{"explorer.exe", {{StandIn::Desktop::Any, {"files", "{home}"}, false}}};
        const QString result = QString::fromStdString(makeLinuxCommandRunner()->typedCommandLine(files));
        qputenv("HOME", saved);
        QCOMPARE(result, typed);
    }

    void gbkRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("ascii") << "abc 123" << QByteArray("abc 123");
        QTest::newRow("chinese") << "青禾" << QByteArray("\xC7\xE0\xBA\xCC");
        // A control byte passes through unchanged in both directions.
        QTest::newRow("control 5") << "\x05启动" << QByteArray("\x05\xC6\xF4\xB6\xAF");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void gbkRoundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, gbk);
        auto codec = makeGbkCodec();
        // Each row is checked both ways: the text to GBK bytes, then the bytes back to the same
        // text.
        QCOMPARE(QByteArray::fromStdString(codec->toAnsi(text.toStdString())), gbk);
        QCOMPARE(QString::fromStdString(codec->fromAnsi(gbk.toStdString())), text);
    }

    void gbkReplacesWhatItCannotHold() {
        auto codec = makeGbkCodec();
        // A character GBK cannot hold becomes one question mark, so a😀b turns into a?b.
        QCOMPARE(codec->toAnsi("a😀b"), std::string("a?b"));
        // A trailing byte that does not decode also becomes a question mark.
        QCOMPARE(codec->fromAnsi("a\xFF"), std::string("a?"));
    }

    void dataFolderJoinsBackslashPathsAndWritesAtomically() {
        QTemporaryDir root;
        auto folder = makeLocalDataFolder(root.path().toStdString());
        // Backslashes in the given path become folder separators under the root.
        QCOMPARE(QString::fromStdString(folder->path("\\system\\记忆\\配置.ini")),
                 root.path() + QStringLiteral("/system/记忆/配置.ini"));
        // The folder is made first because writeAtomically creates no folders, as the failing
        // write under \no\such shows.
        QDir(root.path()).mkpath(QStringLiteral("system/记忆"));
        QVERIFY(folder->writeAtomically("\\system\\记忆\\a.txt", "one"));
        // The second write replaces the first, so readAll returns two.
        QVERIFY(folder->writeAtomically("\\system\\记忆\\a.txt", "two"));
        QCOMPARE(folder->readAll("\\system\\记忆\\a.txt").value(), std::string("two"));
        QCOMPARE(QDir(root.filePath(QStringLiteral("system/记忆"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("a.txt")}); // no temporary left behind
        QVERIFY(!folder->writeAtomically("\\no\\such\\folder.txt", "x"));
        // After remove, exists must be false and readAll must give no value.
        QVERIFY(folder->remove("\\system\\记忆\\a.txt"));
        QVERIFY(!folder->exists("\\system\\记忆\\a.txt"));
        QVERIFY(!folder->readAll("\\system\\记忆\\a.txt").has_value());
    }
};

QTEST_GUILESS_MAIN(TestLinuxServices)
#include "tst_linux_services.moc"
