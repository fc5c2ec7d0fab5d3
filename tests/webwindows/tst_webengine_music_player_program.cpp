// The player's own program, started for real by the main program's form, with its real web engine, against
// pages this test serves on 127.0.0.1: the program and every engine process it started end when the window
// closes, when the program is killed, when it hangs (stopped) and is ended, and when the main program ends;
// F4 reaches it through the channel; as root it alone switches the engine's sandbox off.
#include "platform/UserRights.h"
#include "platform/ui/ChildProgram.h"
#include "tests/fakes/LoopbackPageServer.h"
#include "tests/fakes/WindowFixture.h"
#include "webwindows/MusicPlayerProcessForm.h"
#include "webwindows/MusicPlayerServices.h"
#include "webwindows/MusicPlayerWatchdog.h"
#include "webwindows/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <map>
#include <memory>
#include <set>

#include <signal.h>
#include <unistd.h>

namespace {
constexpr int engineTimeoutMs = 30000;

// The processes below pid, by /proc: the player's engine (its zygotes and their renderers).
std::set<pid_t> descendantsOf(pid_t pid) {
    std::multimap<pid_t, pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t child = pid_t(entry.toInt(&number));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        children.emplace(pid_t(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toInt()), child);
    }
    std::set<pid_t> found;
    std::vector<pid_t> open{pid};
    while (!open.empty()) {
        const pid_t parent = open.back();
        open.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto it = first; it != last; ++it)
            if (found.insert(it->second).second)
                open.push_back(it->second);
    }
    return found;
}

QByteArray procFile(pid_t pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ended: no such process, or one that has ended and waits to be reaped.
bool hasEnded(pid_t pid) {
    const QByteArray stat = procFile(pid, "stat");
    return stat.isEmpty() || stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
}
bool allEnded(const std::set<pid_t>& pids) {
    for (const pid_t pid : pids)
        if (!hasEnded(pid))
            return false;
    return true;
}

// The player's program: the child of this test started from it.
pid_t playerProcess() {
    for (const pid_t pid : descendantsOf(getpid()))
        if (procFile(pid, "cmdline").startsWith(QH_PLAYER_PROGRAM) && !hasEnded(pid))
            return pid;
    return 0;
}
} // namespace

class TestMusicPlayerProgram : public QObject {
    Q_OBJECT

    LoopbackPageServer server_;
    std::unique_ptr<WindowFixture<MusicPlayerProcessForm>> f;

    // Opens the player and waits until it shows its stored page (the engine asks for the page's icon once it
    // has loaded it) and has said so; its process id, 0 if not.
    pid_t open() {
        const int before = server_.count(QStringLiteral("/favicon.ico"));
        if (!f->form->showModeless())
            return 0;
        if (!QTest::qWaitFor(
                [&] {
                    return server_.count(QStringLiteral("/favicon.ico")) > before && f->form->process() &&
                           f->form->process()->isShown();
                },
                engineTimeoutMs))
            return 0;
        return playerProcess();
    }
    QString storedPage() const {
        return PrivateProfile(*f->fake.services.os.dataFolder, *f->fake.services.os.codec, musicSettingsFile)
            .value(QString::fromUtf8(musicSettingsSection), QString::fromUtf8(musicSettingsKey), QString());
    }
    void verifyStillRunning() {
        QCOMPARE(f->registry.quitRequests + f->registry.exitRequests, 0);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

private slots:
    void initTestCase() {
        QVERIFY(QFile::exists(QStringLiteral(QH_PLAYER_PROGRAM)));
        QVERIFY(server_.start());
        // Read by the player's program and its engine: only the loopback, drawn off screen.
        qputenv("QH_MUSIC_SERVICE_BASE", server_.base().toUtf8());
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-gpu --disable-background-networking --no-first-run --disable-component-update "
                "--no-proxy-server --host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"");
    }

    void init() {
        f = std::make_unique<WindowFixture<MusicPlayerProcessForm>>(makeMusicPlayerProcessForm);
        f->fake.services.ui.programs = makeQtChildPrograms();
        f->fake.services.musicPlayerProgram = QStringLiteral(QH_PLAYER_PROGRAM);
        // The data folder is the program folder's: a portable one, this test's own.
        f->fake.services.programFolder = f->fake.dataDir.path();
        f->fake.writeData(QString::fromUtf8(musicSettingsFile),
                          f->fake.services.toAnsi(QStringLiteral("[播放器]\r\n网站=") + server_.base() +
                                                  QStringLiteral("/start.html\r\n")));
        QVERIFY(f->addStandIn(QStringLiteral("Form1"))->showModeless()); // the rest of the program
    }
    void cleanup() { f.reset(); }

    // Closed, the player stores its page, and its program ends with all of its engine.
    void closingEndsEveryProcess() {
        const pid_t player = open();
        QVERIFY(player);
        const std::set<pid_t> engine = descendantsOf(player);
        QVERIFY(!engine.empty());

        f->form->unload();
        QTRY_VERIFY_WITH_TIMEOUT(!f->form->isLoaded(), engineTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(player) && allEnded(engine), engineTimeoutMs);
        QCOMPARE(storedPage(), server_.base() + QStringLiteral("/start.html"));
        verifyStillRunning();
    }

    // A login outlasts the player's program: the next one starts with the cookies the last one had.
    void loginOutlastsThePlayer() {
        server_.pages[QStringLiteral("/login.html")] =
            "<html><body><script>if (document.cookie) fetch('/seen?' + document.cookie);"
            "else { document.cookie = 'login=ok; path=/'; fetch('/set'); }</script></body></html>";
        f->fake.writeData(QString::fromUtf8(musicSettingsFile),
                          f->fake.services.toAnsi(QStringLiteral("[播放器]\r\n网站=") + server_.base() +
                                                  QStringLiteral("/login.html\r\n")));
        const pid_t first = open();
        QVERIFY(first);
        QTRY_COMPARE_WITH_TIMEOUT(server_.count(QStringLiteral("/set")), 1, engineTimeoutMs);
        f->form->unload();
        QTRY_VERIFY_WITH_TIMEOUT(!f->form->isLoaded() && hasEnded(first), engineTimeoutMs);

        QVERIFY(open());
        QTRY_COMPARE_WITH_TIMEOUT(server_.count(QStringLiteral("/seen?login=ok")), 1, engineTimeoutMs);
    }

    // Killed while it shows, or stopped so that it answers nothing: its form unloads, its engine goes with
    // it, the rest of the program carries on, and 打开 starts a fresh player.
    void playerThatFails_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << SIGKILL;
        QTest::newRow("hangs") << SIGSTOP;
    }
    void playerThatFails() {
        QFETCH(int, signal);
        const pid_t player = open();
        QVERIFY(player);
        const std::set<pid_t> engine = descendantsOf(player);
        QCOMPARE(::kill(player, signal), 0);
        if (signal == SIGSTOP) {
            // The watch's ticks, as its timer gives them once a second: a stopped player answers none.
            for (int tick = 0; tick <= MusicPlayerWatchdog::answerTicks && f->form->isLoaded(); ++tick)
                f->form->process()->watchTimerTimer();
            QVERIFY(!f->form->isLoaded());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f->form->isLoaded(), engineTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(player) && allEnded(engine), engineTimeoutMs);
        verifyStillRunning();

        const pid_t again = open();
        QVERIFY(again);
        QVERIFY(again != player);
    }

    // The program ends (a scheduled action, log off): the player is ended before it, with its engine.
    void endApplicationEndsIt() {
        const pid_t player = open();
        QVERIFY(player);
        const std::set<pid_t> engine = descendantsOf(player);
        f->registry.endApplication();
        QCOMPARE(f->registry.exitRequests, 1);
        QVERIFY(hasEnded(player));
        QTRY_VERIFY_WITH_TIMEOUT(allEnded(engine), engineTimeoutMs);
    }

    // F4, watched here, hides the player and shows it again: the player says so.
    void f4ReachesThePlayer() {
        QVERIFY(open());
        f->fake.keyState->f4Down = true;
        f->form->process()->Timer1Timer();
        QTRY_VERIFY_WITH_TIMEOUT(!f->form->process()->isShown(), engineTimeoutMs);
        f->form->process()->Timer1Timer(); // held a second later
        QTRY_VERIFY_WITH_TIMEOUT(f->form->process()->isShown(), engineTimeoutMs);
    }

    // Run as root, the engine runs without its sandbox; the player's program switches it off for itself:
    // it is not in the environment the main program hands it.
    void sandboxOffInThePlayerAlone() {
        if (!runsAsRoot())
            QSKIP("the sandbox stays on for other users");
        const pid_t player = open();
        QVERIFY(player);
        const auto environmentHasIt = [](pid_t pid) {
            return procFile(pid, "environ").split('\0').contains("QTWEBENGINE_DISABLE_SANDBOX=1");
        };
        QVERIFY(!environmentHasIt(player));
        // The engine's processes (the zygotes, and the renderers they fork) start from the player's
        // environment.
        const std::set<pid_t> engine = descendantsOf(player);
        QVERIFY(!engine.empty());
        for (const pid_t pid : engine) {
            // The engine's processes may rewrite their command lines into one, words separated by blanks.
            QVERIFY(procFile(pid, "cmdline").replace('\0', ' ').split(' ').contains("--no-sandbox"));
            QVERIFY(environmentHasIt(pid));
        }
    }
};

int main(int argc, char** argv) {
    // The main program's environment sets nothing of the engine: as root the player must do it itself.
    if (runsAsRoot())
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    QApplication app(argc, argv);
    TestMusicPlayerProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webengine_music_player_program.moc"
