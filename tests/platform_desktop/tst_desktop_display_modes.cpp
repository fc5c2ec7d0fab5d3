/*
 * Checks, row by row, which display-mode route addDesktopDisplayModes leaves in OsServices, given
 * a session kind, a name on the private bus, the XDG desktop name and whether a sway socket is
 * set. initTestCase builds one isolated desktop and one private bus that every row shares. Each
 * row may add a fake Mutter service or take KWin's bus name, and installs stubs for
 * kscreen-doctor, swaymsg and wlr-randr. When a desktop route replaces the native one, the row
 * asks for 1024 × 768 and checks the stub log, or Mutter's applied configurations, for the route
 * that did it.
 */
#include "platform/dbus/DesktopDisplayModes.h"
#include "platform/linux/LinuxBackends.h"
#include "tests/fakes/FakeSessionInfo.h"
#include "tests/fakes/IsolatedDesktop.h"
#include "tests/fakes/ProgramStubs.h"
#include "tests/platform/WaylandListings.h"
#include "tests/platform_desktop/FakeMutterDisplayConfig.h"
#include "tests/platform_desktop/MutterStates.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The display route of each desktop, chosen by what runs: Mutter's and KWin's names on a bus the test starts
// for itself, the session's name and sway's socket as the environment tells them. Every configuration
// program is installed, as a recording stub (PATH holds nothing else), so a route chosen by what happens to
// be installed shows in their log.

using namespace display;

class TestDesktopDisplayModes : public QObject {
    Q_OBJECT
    std::unique_ptr<IsolatedDesktop> isolated;
    std::unique_ptr<PrivateSessionBus> bus;
    // An unnamed, unconnected connection until initTestCase replaces it with the connection the
    // code under test uses.
    QDBusConnection program{QString()};

private slots:
    void initTestCase() {
        isolated = std::make_unique<IsolatedDesktop>();
        QVERIFY(isolated->isValid());
        bus = std::make_unique<PrivateSessionBus>(); // before PATH holds nothing but stubs
        REQUIRE_PRIVATE_BUS(*bus);
        program = bus->connect();
    }
    void cleanupTestCase() {
        bus.reset();
        isolated.reset();
    }

    void routeOfTheRunningDesktop_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("onBus"); // "mutter", "kwin" or nothing
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<bool>("swaySocket");
        // "mutter", "programs", "none" (the native display modes, which leave it to the desktop), "x11"
        // (XRandR)
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("log");
        // Kinds are stored as int in the data column and cast back to SessionKind when the row
        // runs.
        const int x11 = int(SessionKind::X11), xwayland = int(SessionKind::XWayland);
        const int wayland = int(SessionKind::Wayland);
        // Each program route logs a listing, then the mode change, then a second listing, so every
        // expected log is listing + change + listing.
        const QString kscreen = QStringLiteral("kscreen-doctor [-j]\n");
        const QString sway = QStringLiteral("swaymsg [-p] [-t] [get_outputs]\n");
        const QString wlr = QStringLiteral("wlr-randr\n");
        // clang-format off
        QTest::newRow("GNOME") << xwayland << "mutter" << "GNOME" << false << "mutter" << "";
        QTest::newRow("GNOME natively") << wayland << "mutter" << "" << false << "mutter" << "";
        QTest::newRow("KDE: KWin on the bus") << wayland << "kwin" << "" << false << "programs"
            << kscreen + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + kscreen;
        QTest::newRow("KDE by the session's name") << xwayland << "" << "KDE" << false << "programs"
            << kscreen + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + kscreen;
        QTest::newRow("sway") << xwayland << "" << "sway" << true << "programs"
            << sway + "swaymsg [--] [output] [HEADLESS-1] [mode] [--custom] [1024x768]\n" + sway;
        QTest::newRow("labwc") << wayland << "" << "labwc:wlroots" << false << "programs"
            << wlr + "wlr-randr [--output] [HEADLESS-1] [--custom-mode] [1024x768]\n" + wlr;
        // XWayland with no bus name, no desktop name and no sway socket keeps the native modes
        // even though every stub is on PATH.
        QTest::newRow("weston, every program installed") << xwayland << "" << "" << false << "none" << "";
        QTest::newRow("weston natively") << wayland << "" << "weston" << false << "none" << "";
        // Under X11 the native modes stay even when Mutter or KWin owns its name on the bus.
        QTest::newRow("X11 with Mutter: XRandR works there") << x11 << "mutter" << "GNOME" << false << "x11" << "";
        QTest::newRow("X11 with KWin") << x11 << "kwin" << "KDE" << false << "x11" << "";
        // Other session kinds take the X11 path too, even with Mutter on the bus.
        QTest::newRow("an unknown session") << int(SessionKind::Other) << "mutter" << "GNOME" << false << "x11"
            << "";
        // clang-format on
    }
    void routeOfTheRunningDesktop() {
        QFETCH(int, kind);
        QFETCH(QString, onBus);
        QFETCH(QString, xdg);
        QFETCH(bool, swaySocket);
        QFETCH(QString, route);
        QFETCH(QString, log);
        std::unique_ptr<FakeMutterService> mutter;
        if (onBus == QLatin1String("mutter"))
            mutter = std::make_unique<FakeMutterService>(*bus, laptopLeftOfMonitor());
        const QString kwinName = QStringLiteral("org.kde.KWin");
        QDBusConnection kwin = bus->connect();
        if (onBus == QLatin1String("kwin"))
            QVERIFY(kwin.registerService(kwinName));
        // Releases KWin's name however the row ends, including an early return from a failed
        // check, so the next row sees a bus without it.
        const auto kwinGoes = qScopeGuard([&] { kwin.unregisterService(kwinName); });
        QTemporaryDir stubs;
        installStub(stubs.path(), QStringLiteral("kscreen-doctor"), kscreenDoctorOptions,
                    QStringLiteral("-j"), kscreenListing(QStringLiteral("6")),
                    kscreenListing(QStringLiteral("11")));
        installStub(stubs.path(), QStringLiteral("swaymsg"), swaymsgOptions,
                    QStringLiteral("-p -t get_outputs"), swayHeadless(QStringLiteral("1280x720")),
                    swayHeadless(QStringLiteral("1024x768")));
        installStub(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(),
                    wlrVirtual(QStringLiteral("1280x720")), wlrVirtual(QStringLiteral("1024x768")));
        // From here PATH holds only the stubs, so any program a route runs is recorded in the log
        // that stubLog reads.
        qputenv("PATH", stubs.path().toUtf8());

        OsServices os;
        os.session = std::make_shared<FakeSessionInfo>(SessionKind(kind));
        // Kept so that pointer identity shows whether addDesktopDisplayModes replaced the native
        // modes (desktop route) or left them (none or x11).
        const std::shared_ptr<DisplayModes> native = makeLinuxDisplayModes(os.session);
        os.displayModes = native;
        addDesktopDisplayModes(os, program, {false, false, xdg.toStdString(), swaySocket});
        const bool none = route == QLatin1String("none"), x11 = route == QLatin1String("x11");
        QCOMPARE(os.displayModes == native, none || x11);
        if (x11)
            return;

        const DisplayChangeResult result = os.displayModes->change(sizeRequest(1024, 768), 0);
        // On the "none" route the native modes hand the mode to the desktop and report failure;
        // for the weston rows that means desktopOwnsMode true, DISP_CHANGE_FAILED and an empty
        // log.
        QCOMPARE(result.desktopOwnsMode, none);
        QCOMPARE(result.code, none ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL);
        QCOMPARE(stubLog(stubs.path()), log);
        // One change request must produce exactly one configuration applied through Mutter.
        if (mutter)
            QCOMPARE(mutter->fake().applied().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDesktopDisplayModes)
#include "tst_desktop_display_modes.moc"
