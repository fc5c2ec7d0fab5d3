// Where the music player hears F4 from, by kind of desktop and by what the desktop offers: the key state on
// X11, the desktop's global shortcut under Wayland and XWayland, or else the program's own windows; and the
// caption that says which. Every route toggles the same way. F4 is watched in the main program, which passes
// it on to the player's program: here a real player window in the test's process (InProcessPlayer.h).
#include "tests/fakes/FakeGlobalShortcut.h"
#include "tests/fakes/FakeSessionInfo.h"
#include "tests/fakes/WindowFixture.h"
#include "tests/webwindows/InProcessPlayer.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerProcessForm.h"
#include "webwindows/MusicPlayerWindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace {
const QString caption = QStringLiteral("在线音乐播放器(按F4后台播放)");
const QString focusOnlyCaption = QStringLiteral("在线音乐播放器(按F4后台播放，仅在本程序窗口激活时有效)");

enum class Desktop { None, Offers, Refuses }; // the desktop's global shortcut: absent, granted, refused
} // namespace
Q_DECLARE_METATYPE(Desktop)
Q_DECLARE_METATYPE(std::optional<SessionKind>)

class TestMusicPlayerF4 : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<MusicPlayerProcessForm>> f;
    std::shared_ptr<InProcessPlayers> players;
    std::shared_ptr<FakeGlobalShortcut> desktop;
    QTemporaryDir noEngine; // the player runs without its web engine here: its page area is not tested

    // The player's window, opened from the main program's form; null when it did not show.
    MusicPlayerWindow* open(std::optional<SessionKind> session = SessionKind::X11,
                            Desktop offered = Desktop::None) {
        if (session)
            f->fake.services.os.session = std::make_shared<FakeSessionInfo>(*session);
        if (offered != Desktop::None) {
            desktop->refuseAtOnce = offered == Desktop::Refuses;
            f->fake.services.os.globalShortcut = desktop;
        }
        if (!f->form->showModeless() || !players->last())
            return nullptr;
        MusicPlayerWindow* window = players->last()->window();
        return window && window->isVisible() ? window : nullptr;
    }
    // The main program's side of the running player, where F4 is watched.
    MusicPlayerProcess* process() const { return f->form->process(); }
    // Closes the player as its close box does, and waits until the main program has seen it go.
    bool closePlayer() {
        f->form->unload();
        return QTest::qWaitFor([&] { return !f->form->isLoaded(); });
    }

    static void pressInWindow(QWidget* window, Qt::Key key = Qt::Key_F4) {
        QTest::keyClick(window->windowHandle(), key);
    }
    // F4 in the player's window, passed back by the player's program where that is the route; its line
    // reaches the main program before the next tick.
    static void pressInPlayerWindow(QWidget* player, Qt::Key key = Qt::Key_F4) {
        pressInWindow(player, key);
        QCoreApplication::processEvents();
    }

    // Whether `input` followed by the player's next tick hides the shown player; the player is shown again
    // after, and nothing of the input is left over.
    bool toggles(MusicPlayerWindow* player, const std::function<void()>& input,
                 const std::function<void()>& undo = {}) {
        input();
        process()->Timer1Timer();
        const bool toggled = !player->isVisible();
        if (undo)
            undo();
        if (toggled)
            player->show();
        QCoreApplication::processEvents(); // what the player said on the way
        process()->Timer1Timer();
        if (!player->isVisible())
            qWarning("an input toggled twice");
        return toggled && player->isVisible();
    }

    // The inputs that toggle the player: F4 held as the key state says, a press the desktop reports, F4
    // pressed in the player's window.
    QStringList togglingInputs(MusicPlayerWindow* player) {
        QStringList inputs;
        FakeKeyState& keys = *f->fake.keyState;
        if (toggles(
                player, [&] { keys.f4Down = true; }, [&] { keys.f4Down = false; }))
            inputs << QStringLiteral("key state");
        if (toggles(player, [&] { desktop->press(); }))
            inputs << QStringLiteral("desktop");
        if (toggles(player, [&] { pressInPlayerWindow(player); }))
            inputs << QStringLiteral("window");
        return inputs;
    }

private slots:
    void init() {
        f = std::make_unique<WindowFixture<MusicPlayerProcessForm>>(makeMusicPlayerProcessForm);
        QVERIFY(noEngine.isValid());
        f->fake.services.musicBrowserModuleFolder = noEngine.path();
        players = std::make_shared<InProcessPlayers>(f->fake.services);
        f->fake.services.ui.programs = players;
        desktop = std::make_shared<FakeGlobalShortcut>();
    }
    void cleanup() {
        f.reset();
        players.reset();
        desktop.reset();
    }

    void routeAndCaption_data() {
        QTest::addColumn<std::optional<SessionKind>>("session"); // none: the platform could not tell
        QTest::addColumn<Desktop>("offered");
        QTest::addColumn<QStringList>("inputs"); // those that toggle the player
        QTest::addColumn<bool>("focusOnly");     // the caption says F4 works only in the program's windows
        const QStringList keyState(QStringLiteral("key state"));
        const QStringList fromDesktop(QStringLiteral("desktop"));
        const QStringList inWindow(QStringLiteral("window"));
        using S = std::optional<SessionKind>;
        QTest::newRow("X11") << S(SessionKind::X11) << Desktop::None << keyState << false;
        QTest::newRow("X11, desktop shortcut offered")
            << S(SessionKind::X11) << Desktop::Offers << keyState << false;
        QTest::newRow("session unknown") << S() << Desktop::None << keyState << false;
        QTest::newRow("other session") << S(SessionKind::Other) << Desktop::Offers << keyState << false;
        QTest::newRow("XWayland, no desktop shortcut")
            << S(SessionKind::XWayland) << Desktop::None << inWindow << true;
        QTest::newRow("XWayland, desktop shortcut")
            << S(SessionKind::XWayland) << Desktop::Offers << fromDesktop << false;
        QTest::newRow("Wayland, no desktop shortcut")
            << S(SessionKind::Wayland) << Desktop::None << inWindow << true;
        QTest::newRow("Wayland, desktop shortcut")
            << S(SessionKind::Wayland) << Desktop::Offers << fromDesktop << false;
        QTest::newRow("Wayland, desktop refuses")
            << S(SessionKind::Wayland) << Desktop::Refuses << inWindow << true;
    }
    void routeAndCaption() {
        QFETCH(std::optional<SessionKind>, session);
        QFETCH(Desktop, offered);
        QFETCH(QStringList, inputs);
        QFETCH(bool, focusOnly);
        MusicPlayerWindow* player = open(session, offered);
        QVERIFY(player);
        QCOMPARE(player->windowTitle(), focusOnly ? focusOnlyCaption : caption);
        QCOMPARE(togglingInputs(player), inputs);
        // The desktop is asked for the key only where the key state cannot see it.
        const bool asked = offered != Desktop::None && session &&
                           (*session == SessionKind::Wayland || *session == SessionKind::XWayland);
        QCOMPARE(desktop->listens.size(), asked ? 1u : 0u);
    }

    void desktopIsToldWhatTheKeyDoes() {
        open(SessionKind::Wayland, Desktop::Offers);
        QCOMPARE(desktop->listens.size(), 1u);
        QCOMPARE(desktop->listens[0].id, std::string("music-player-toggle"));
        QCOMPARE(QString::fromStdString(desktop->listens[0].programName), QStringLiteral("青禾工具箱"));
        QCOMPARE(QString::fromStdString(desktop->listens[0].description),
                 QStringLiteral("显示或隐藏在线音乐播放器"));
    }

    // The desktop asks the user first, who declines: the program's windows take over, and the caption says
    // so.
    void desktopRefusesLater() {
        MusicPlayerWindow* player = open(SessionKind::Wayland, Desktop::Offers);
        QCOMPARE(player->windowTitle(), caption);
        desktop->refuse();
        QCOMPARE(player->windowTitle(), focusOnlyCaption);
        QCOMPARE(togglingInputs(player), QStringList(QStringLiteral("window")));
    }

    // Closing the player gives the key back to the desktop; opening it again asks anew.
    void keyHeldOnlyWhileLoaded() {
        open(SessionKind::Wayland, Desktop::Offers);
        QVERIFY(desktop->isListening());
        QVERIFY(closePlayer());
        QVERIFY(!desktop->isListening());
        QVERIFY(open(SessionKind::Wayland, Desktop::Offers));
        QVERIFY(desktop->isListening());
        QCOMPARE(desktop->listens.size(), 2u);
    }

    // A press toggles once; held (pressed again before every tick) it toggles once a second, as when the key
    // state is polled.
    void pressesToggleLikeTheKeyState() {
        MusicPlayerWindow* player = open(SessionKind::Wayland, Desktop::Offers);
        desktop->press();
        process()->Timer1Timer();
        QVERIFY(!player->isVisible());
        QCOMPARE(process()->Timer1->interval(), 1000);
        process()->Timer1Timer();
        QVERIFY(!player->isVisible());
        QCOMPARE(process()->Timer1->interval(), 50);

        for (const bool shownAfter : {true, false, true}) {
            desktop->press();
            desktop->press(); // key repeat: still one toggle
            process()->Timer1Timer();
            QCOMPARE(player->isVisible(), shownAfter);
            QCOMPARE(process()->Timer1->interval(), 1000);
        }
        QVERIFY(f->form->isLoaded()); // hidden or shown, it keeps playing
    }

    // F4 held on X11, as the key state tells: the player hides, a second later shows again, and the poll
    // steps back to 50 ms once the key is up. Hidden, it keeps the program running.
    void f4TogglesVisibility() {
        MusicPlayerWindow* window = open();
        QVERIFY(window);
        FakeKeyState& keys = *f->fake.keyState;
        QVERIFY(process()->Timer1->isActive());
        QCOMPARE(process()->Timer1->interval(), 50);

        process()->Timer1Timer(); // F4 up: nothing
        QVERIFY(window->isVisible());
        QCOMPARE(process()->Timer1->interval(), 50);

        keys.f4Down = true;
        process()->Timer1Timer();
        QVERIFY(!window->isVisible());
        QCOMPARE(process()->Timer1->interval(), 1000);
        QVERIFY(f->form->isLoaded()); // hidden, the player keeps the program running
        QCOMPARE(f->registry.loadedCount(), 1);
        QVERIFY(process()->Timer1->isActive());

        process()->Timer1Timer(); // still held a second later: shown again
        QVERIFY(window->isVisible());
        QCOMPARE(process()->Timer1->interval(), 1000);

        keys.f4Down = false;
        process()->Timer1Timer();
        QVERIFY(window->isVisible());
        QCOMPARE(process()->Timer1->interval(), 50);
        // The main program hears what the player did.
        QTRY_VERIFY(process()->isShown());
    }

    void noKeyStateNoToggle() {
        f->fake.services.os.keyState.reset();
        MusicPlayerWindow* window = open();
        QVERIFY(window);
        process()->Timer1Timer();
        QVERIFY(window->isVisible());
    }

    // Without a desktop shortcut, F4 works in any of the program's windows: the hidden player comes back
    // from another one. Other keys do nothing.
    void focusOnlyWorksInEveryWindowOfTheProgram() {
        MusicPlayerWindow* player = open(SessionKind::Wayland, Desktop::None);
        FormOf<StandInWindow>* mainForm = f->addStandIn(QStringLiteral("Form1"));
        QVERIFY(mainForm->showModeless());
        QWidget* mainWindow = mainForm->widget();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));

        pressInPlayerWindow(player, Qt::Key_F5);
        pressInWindow(mainWindow, Qt::Key_Escape);
        process()->Timer1Timer();
        QVERIFY(player->isVisible());

        pressInPlayerWindow(player);
        process()->Timer1Timer();
        QVERIFY(!player->isVisible());
        process()->Timer1Timer();
        pressInWindow(mainWindow);
        process()->Timer1Timer();
        QVERIFY(player->isVisible());
    }

    // Closed, the player no longer listens to the program's windows.
    void focusOnlyEndsWithThePlayer() {
        MusicPlayerWindow* player = open(SessionKind::Wayland, Desktop::None);
        FormOf<StandInWindow>* mainForm = f->addStandIn(QStringLiteral("Form1"));
        QVERIFY(mainForm->showModeless());
        QVERIFY(player);
        QVERIFY(closePlayer());
        pressInWindow(mainForm->widget()); // nothing left to call
        QVERIFY(!f->form->isLoaded());
        player = open(SessionKind::Wayland, Desktop::None);
        QVERIFY(player);
        QCOMPARE(player->windowTitle(), focusOnlyCaption);
    }
};

QTEST_MAIN(TestMusicPlayerF4)
#include "tst_music_player_f4.moc"
