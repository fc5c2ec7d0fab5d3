// The music player's form in the main program, whose window runs in the player's own program: started when
// the form loads, one program for every 打开, ended when the window closes, dies or hangs (and then the form
// unloads, the rest of the program carries on, and the next 打开 starts a fresh one), told to quit first when
// the program ends. The player's program is played in the test's process (InProcessPlayer.h).
#include "tests/fakes/WindowFixture.h"
#include "tests/webwindows/FakeMusicBrowser.h"
#include "tests/webwindows/InProcessPlayer.h"
#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicPlayerModule.h"
#include "webwindows/MusicPlayerProcessForm.h"
#include "webwindows/MusicPlayerServices.h"
#include "webwindows/MusicPlayerWatchdog.h"
#include "webwindows/PrivateProfile.h"

#include <QTest>

#include <memory>

namespace {
const QString startPage = QStringLiteral("http://127.0.0.1:9/start.html");

enum class Gone { CloseBox, Asked, Dies, Hangs, NeverReady };
} // namespace
Q_DECLARE_METATYPE(Gone)

class TestMusicPlayerProcess : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<MusicPlayerProcessForm>> f;
    std::shared_ptr<InProcessPlayers> players;

    InProcessPlayer* player() const { return players->last(); }

    QString storedPage() const {
        return PrivateProfile(*f->fake.services.os.dataFolder, *f->fake.services.os.codec, musicSettingsFile)
            .value(QString::fromUtf8(musicSettingsSection), QString::fromUtf8(musicSettingsKey),
                   QStringLiteral("(none)"));
    }

    // Ticks of the watch, once a second in the program; a healthy player's answers come in between.
    void watchTicks(int ticks) {
        for (int i = 0; i < ticks && f->form->process(); ++i) {
            f->form->process()->watchTimerTimer();
            QCoreApplication::processEvents();
        }
    }

    // The main window, so that the program has a window left when the player goes.
    void openMainWindow() { QVERIFY(f->addStandIn(QStringLiteral("Form1"))->showModeless()); }

private slots:
    void init() {
        f = std::make_unique<WindowFixture<MusicPlayerProcessForm>>(makeMusicPlayerProcessForm);
        players = std::make_shared<InProcessPlayers>(f->fake.services);
        f->fake.services.ui.programs = players;
        f->fake.services.musicPlayerProgram = QStringLiteral("/opt/toolbox/qinghe-toolbox-player");
        f->fake.services.programFolder = QStringLiteral("/opt/toolbox");
        f->fake.writeData(QString::fromUtf8(musicSettingsFile),
                          f->fake.services.toAnsi(QStringLiteral("[播放器]\r\n网站=") + startPage));
        replaceMusicBrowserModule([](QWidget* parent) { return new FakeMusicBrowser(parent); });
    }
    void cleanup() {
        f.reset();
        players.reset();
        replaceMusicBrowserModule({});
    }

    // 打开 starts the player's program with the main program's folder, hidden until it is shown; a second
    // 打开 shows the same one.
    void oneProgramShownAndHidden() {
        QVERIFY(f->form->showModeless());
        QCOMPARE(players->logs.size(), 1u);
        QCOMPARE(players->lastLog().program, QStringLiteral("/opt/toolbox/qinghe-toolbox-player"));
        QCOMPARE(players->lastLog().arguments, (QStringList{"--program-folder", "/opt/toolbox"}));
        QVERIFY(f->form->isLoaded());
        QVERIFY(player()->window()->isVisible());
        QTRY_VERIFY(f->form->process()->isShown());

        QVERIFY(f->form->hide());
        QVERIFY(!player()->window()->isVisible());
        QVERIFY(f->form->isLoaded()); // hidden, it keeps the program running
        QTRY_VERIFY(!f->form->process()->isShown());

        QVERIFY(f->form->showModeless());
        QCOMPARE(players->logs.size(), 1u);
        QVERIFY(player()->window()->isVisible());
        QCOMPARE(f->registry.quitRequests + f->registry.exitRequests, 0);
    }

    void programThatCannotStart_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("refuses");
        QTest::newRow("not installed") << QString() << false;
        QTest::newRow("does not start") << QStringLiteral("/opt/toolbox/qinghe-toolbox-player") << true;
    }
    void programThatCannotStart() {
        QFETCH(QString, program);
        QFETCH(bool, refuses);
        f->fake.services.musicPlayerProgram = program;
        players->refuse = refuses;
        QVERIFY(!f->form->showModeless());
        QVERIFY(!f->form->isLoaded());
        QCOMPARE(f->registry.loadedCount(), 0);
    }

    // However the player goes, its form unloads and the rest of the program carries on; the next 打开 starts
    // a fresh player. Only a window that closed stores its page; a player that hangs is killed.
    void playerGoes_data() {
        QTest::addColumn<Gone>("how");
        QTest::addColumn<bool>("pageStored");
        QTest::addColumn<bool>("killed");
        QTest::newRow("its close box") << Gone::CloseBox << true << false;
        QTest::newRow("asked to close") << Gone::Asked << true << false;
        QTest::newRow("dies") << Gone::Dies << false << false;
        QTest::newRow("hangs") << Gone::Hangs << false << true;
        QTest::newRow("never ready") << Gone::NeverReady << false << true;
    }
    void playerGoes() {
        QFETCH(Gone, how);
        QFETCH(bool, pageStored);
        QFETCH(bool, killed);
        openMainWindow();
        if (how == Gone::NeverReady)
            players->hangFromStart = true;
        QVERIFY(f->form->showModeless());
        InProcessPlayer* first = player();
        const std::shared_ptr<PlayerLog> log = players->logs.back();
        if (first->window()) // not loaded by one that never takes in a line
            first->window()->WebBrowser1->navigate(QStringLiteral("http://127.0.0.1:9/chosen.html"));
        QCoreApplication::processEvents(); // the player says it is ready

        switch (how) {
        case Gone::CloseBox:
            first->window()->close();
            break;
        case Gone::Asked:
            QVERIFY(!f->form->unload()); // gone only once the player has closed
            QVERIFY(f->form->isLoaded());
            break;
        case Gone::Dies:
            first->die();
            break;
        case Gone::Hangs:
            watchTicks(3); // answered
            QVERIFY(f->form->isLoaded());
            first->hangs = true;
            watchTicks(1 + MusicPlayerWatchdog::answerTicks - 1);
            QVERIFY(f->form->isLoaded()); // still within the deadline
            watchTicks(1);
            break;
        case Gone::NeverReady:
            watchTicks(MusicPlayerWatchdog::startTicks - 1);
            QVERIFY(f->form->isLoaded());
            watchTicks(1);
            break;
        }
        QTRY_VERIFY(!f->form->isLoaded());
        QTRY_VERIFY(!log->running);
        QCOMPARE(log->killed, killed);
        QCOMPARE(storedPage(), pageStored ? QStringLiteral("http://127.0.0.1:9/chosen.html") : startPage);
        QCOMPARE(f->registry.quitRequests + f->registry.exitRequests, 0);
        QVERIFY(f->fake.messages->shown.isEmpty());

        players->hangFromStart = false;
        QVERIFY(f->form->showModeless());
        QCOMPARE(players->logs.size(), 2u);
        QVERIFY(players->lastLog().running);
        QVERIFY(player()->window()->isVisible());
    }

    // The cookies a player had when it closed start the next one, so a login lasts while the program runs; a
    // player that died hands nothing on, and the next one starts with the cookies from before.
    void cookiesGoToTheNextPlayer() {
        openMainWindow();
        QVERIFY(f->form->showModeless());
        QCOMPARE(players->lastLog().received.value(0), QByteArray("cookies")); // none yet
        static_cast<FakeMusicBrowser*>(player()->window()->WebBrowser1)->cookieText = "login=ok";
        player()->window()->close();
        QTRY_VERIFY(!f->form->isLoaded());

        QVERIFY(f->form->showModeless());
        auto* browser = static_cast<FakeMusicBrowser*>(player()->window()->WebBrowser1);
        QCOMPARE(browser->cookieText, QByteArray("login=ok"));
        browser->cookieText = "login=later";
        player()->die();
        QTRY_VERIFY(!f->form->isLoaded());

        QVERIFY(f->form->showModeless());
        QCOMPARE(static_cast<FakeMusicBrowser*>(player()->window()->WebBrowser1)->cookieText,
                 QByteArray("login=ok"));
    }

    // The player was the last window: when it closes, the program ends.
    void lastWindowEndsTheProgram() {
        QVERIFY(f->form->showModeless());
        player()->window()->close();
        QTRY_COMPARE(f->registry.quitRequests, 1);
        QVERIFY(!f->form->isLoaded());
    }

    // endApplication (a scheduled action, log off) ends the player first: told to quit, it ends without
    // storing its page; one that does not end in time is killed.
    void endApplicationEndsThePlayer_data() {
        QTest::addColumn<bool>("hangs");
        QTest::newRow("quits") << false;
        QTest::newRow("hangs") << true;
    }
    void endApplicationEndsThePlayer() {
        QFETCH(bool, hangs);
        openMainWindow();
        QVERIFY(f->form->showModeless());
        player()->hangs = hangs;
        f->registry.endApplication();
        QCOMPARE(f->registry.exitRequests, 1);
        QVERIFY(!players->lastLog().running);
        QVERIFY(players->lastLog().received.contains("quit"));
        QCOMPARE(players->lastLog().killed, hangs);
        QCOMPARE(storedPage(), startPage);
        QVERIFY(!f->form->isLoaded());
    }

    // However stuck the players are (neither told to quit nor killed, they end), the program's end waits for
    // them no longer than one deadline in all: for the one running and for one that was already leaving.
    void theEndWaitsForStuckPlayersOneDeadlineInAll() {
        openMainWindow();
        QVERIFY(f->form->showModeless());
        QCoreApplication::processEvents(); // the player says it is ready
        player()->hangs = player()->stuck = true;
        watchTicks(1 + MusicPlayerWatchdog::answerTicks); // ended as hung: killed, but it stays
        QVERIFY(!f->form->isLoaded());
        QVERIFY(f->form->showModeless());
        player()->hangs = player()->stuck = true;

        const QDeadlineTimer latest(MusicPlayerProcessForm::programEndWaitMs);
        f->registry.endApplication();
        QCOMPARE(f->registry.exitRequests, 1);
        QVERIFY(!f->form->isLoaded());
        QCOMPARE(players->logs.size(), 2u);
        constexpr qint64 slackNs = 250'000'000; // between the deadline above and the form's own
        for (const std::shared_ptr<PlayerLog>& log : players->logs) {
            QVERIFY(log->killed);
            QVERIFY(!log->waits.isEmpty());
            for (const QDeadlineTimer& wait : log->waits)
                QVERIFY2(wait.deadlineNSecs() <= latest.deadlineNSecs() + slackNs,
                         qPrintable(QStringLiteral("waited until %1 ms after the end's deadline")
                                        .arg((wait.deadlineNSecs() - latest.deadlineNSecs()) / 1'000'000)));
        }
    }
};

QTEST_MAIN(TestMusicPlayerProcess)
#include "tst_music_player_process.moc"
