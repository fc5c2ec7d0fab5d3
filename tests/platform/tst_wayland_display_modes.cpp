/*
 * Drives WaylandDisplayModes against stub programs installed in a temporary directory that becomes
 * the whole PATH. Each stub answers a listing with one text before a switch and, optionally,
 * another after it, and writes every call with its bracketed arguments to a log that stubLog reads
 * back. Each test builds the class from the tool of one DisplayRoute and the display modes behind
 * it. It then calls change, currentMode, currentSize or read and compares the result code,
 * desktopOwnsMode and the exact call log. The log therefore pins both which programs run and how
 * many listings each step costs. The last test checks how displayRouteFor picks a route.
 */
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/WaylandDisplayModes.h"
#include "tests/fakes/FakeDisplayModes.h"
#include "tests/fakes/FakeSessionInfo.h"
#include "tests/fakes/IsolatedDesktop.h"
#include "tests/fakes/ProgramStubs.h"
#include "tests/platform/WaylandListings.h"

#include <QTemporaryDir>
#include <QTest>

// The routes of Wayland desktops through their configuration programs, against recording stubs of them. PATH
// holds nothing but the stubs and no Wayland or X display is named, so no real compositor can ever be reached
// from here.

using namespace display;

// isolated lives from initTestCase to cleanupTestCase, so every test runs inside one
// IsolatedDesktop; an invalid one fails initTestCase, and with it the run.
class TestWaylandDisplayModes : public QObject {
    Q_OBJECT
    std::unique_ptr<IsolatedDesktop> isolated;

private slots:
    void initTestCase() {
        isolated = std::make_unique<IsolatedDesktop>();
        QVERIFY(isolated->isValid());
    }
    void cleanupTestCase() { isolated.reset(); }

    void change_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("wlrRandr");      // listing before a switch; null: not installed
        QTest::addColumn<QString>("wlrRandrAfter"); // listing after a switch; null: as before
        QTest::addColumn<int>("wlrRandrExit");
        QTest::addColumn<QString>("sway");
        QTest::addColumn<QString>("swayAfter");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("milliHz"); // 0: no rate asked for
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("desktopOwnsMode");
        QTest::addColumn<QString>("log");
        // Routes travel through the table as ints and are cast back to DisplayRoute in change().
        const int wlroots = int(DisplayRoute::WlrRandr), sway = int(DisplayRoute::Swaymsg);
        const QString none;
        const QString monitor = wlrMonitor(QStringLiteral("1280x1024 px, 60.020000 Hz"));
        const QString listWlr = QStringLiteral("wlr-randr\n");
        const QString listSway = QStringLiteral("swaymsg [-p] [-t] [get_outputs]\n");
        // clang-format off
        QTest::newRow("the size at the current rate")
            << wlroots << monitor << wlrMonitor("800x600 px, 60.317001 Hz") << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [800x600@60.317Hz]\n" + listWlr;
        // The after-listing is null, so the read-back still shows 1280x1024 and the switch counts
        // as failed, although wlr-randr ran.
        QTest::newRow("a switch the compositor did not make")
            << wlroots << monitor << none << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [800x600@60.317Hz]\n" + listWlr;
        // The output changed, but to 1280x1024 at 75 Hz rather than to 800x600, which is still a
        // failure.
        QTest::newRow("a switch to another mode than asked")
            << wlroots << monitor << wlrMonitor("1280x1024 px, 75.025002 Hz") << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [800x600@60.317Hz]\n" + listWlr;
        // A wanted rate of 60020 mHz is written as 60.020Hz in the command, and the read-back
        // matches it.
        QTest::newRow("back to the mode and rate recorded")
            << wlroots << wlrMonitor("800x600 px, 75.000000 Hz") << monitor << 0 << none << none
            << 1280 << 1024 << 60020 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [1280x1024@60.020Hz]\n" + listWlr;
        // The size is refused from the listing alone: BADMODE, and no switch command in the log.
        QTest::newRow("a size the output does not list")
            << wlroots << monitor << none << 0 << none << none
            << 1024 << 768 << 0 << DISP_CHANGE_BADMODE << false << listWlr;
        // A 0x0 request is refused the same way, with only the listing run.
        QTest::newRow("nothing chosen")
            << wlroots << monitor << none << 0 << none << none
            << 0 << 0 << 0 << DISP_CHANGE_BADMODE << false << listWlr;
        // A request for the mode already shown succeeds with no switch command, just the listing.
        QTest::newRow("the mode shown already")
            << wlroots << monitor << none << 0 << none << none
            << 1280 << 1024 << 0 << DISP_CHANGE_SUCCESSFUL << false << listWlr;
        // A virtual output is given the size with --custom-mode and no rate.
        QTest::newRow("a virtual output takes the size")
            << wlroots << wlrVirtual("1280x720") << wlrVirtual("800x600") << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + "wlr-randr [--output] [HEADLESS-1] [--custom-mode] [800x600]\n" + listWlr;
        // Although a wlr-randr stub is installed, the log holds only swaymsg calls. The switch
        // goes through swaymsg's custom mode with "--" ahead of its arguments.
        QTest::newRow("sway: its own IPC, wlr-randr not asked")
            << sway << wlrSway17Headless << none << 0 << swayHeadless("1280x720") << swayHeadless("800x600")
            << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listSway + "swaymsg [--] [output] [HEADLESS-1] [mode] [--custom] [800x600]\n" + listSway;
        // No after-listing is given, so the read-back still shows 1280x720 and the switch fails.
        QTest::newRow("sway alone")
            << sway << none << none << 0 << swayHeadless("1280x720") << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << false
            << listSway + "swaymsg [--] [output] [HEADLESS-1] [mode] [--custom] [800x600]\n" + listSway;
        // On the wlr-randr route, this listing's only output is off with a 0x0 mode, so nothing
        // can be switched. The result is FAILED with desktopOwnsMode set, and swaymsg is never
        // run.
        QTest::newRow("another wlroots desktop: sway's IPC not asked")
            << wlroots << wlrSway17Headless << none << 0 << swayHeadless("1280x720") << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << true << listWlr;
        // In these rows desktopOwnsMode is true where the route yields no usable output at all,
        // and false where a listing was read and the outcome concerns the mode.
        QTest::newRow("a compositor without wlroots' interface")
            << wlroots << "compositor doesn't support wlr-output-management-unstable-v1\n" << none << 1
            << none << none << 800 << 600 << 0 << DISP_CHANGE_FAILED << true << listWlr;
        // With no program installed the log stays empty.
        QTest::newRow("no configuration program")
            << wlroots << none << none << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << true << "";
        // clang-format on
    }
    void change() {
        QFETCH(int, route);
        QFETCH(QString, wlrRandr);
        QFETCH(QString, wlrRandrAfter);
        QFETCH(int, wlrRandrExit);
        QFETCH(QString, sway);
        QFETCH(QString, swayAfter);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, milliHz);
        QFETCH(int, code);
        QFETCH(bool, desktopOwnsMode);
        QFETCH(QString, log);
        QTemporaryDir stubs;
        installStub(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(), wlrRandr,
                    wlrRandrAfter, wlrRandrExit);
        installStub(stubs.path(), QStringLiteral("swaymsg"), swaymsgOptions,
                    QStringLiteral("-p -t get_outputs"), sway, swayAfter);
        // PATH names only the stub directory, so any program the class runs must be one of the
        // stubs.
        qputenv("PATH", stubs.path().toUtf8());

        // The modes behind come from makeLinuxDisplayModes over a session reported as XWayland.
        WaylandDisplayModes modes(
            *outputModeTool(DisplayRoute(route)),
            makeLinuxDisplayModes(std::make_shared<FakeSessionInfo>(SessionKind::XWayland)));
        const DisplayChangeResult result =
            modes.change(sizeRequest(width, height, milliHz), display::CDS_UPDATEREGISTRY);
        QCOMPARE(result.code, code);
        QCOMPARE(result.desktopOwnsMode, desktopOwnsMode);
        // No row expects failure text, not even the failing ones.
        QVERIFY(result.failure.empty());
        QCOMPARE(stubLog(stubs.path()), log);
    }

    // KDE: kscreen-doctor alone; wlr-randr, which KWin does not serve, is never asked.
    void kscreenDoctor_data() {
        // The wlr-randr stub is installed with KWin's refusal and exit 1, yet every expected log
        // holds only kscreen-doctor calls.
        QTest::addColumn<QString>("wlrRandr"); // null: not installed
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after"); // null: as before
        QTest::addColumn<int>("listExit");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("desktopOwnsMode");
        QTest::addColumn<QString>("log");
        const QString none;
        const QString kwinRefuses =
            QStringLiteral("compositor doesn't support wlr-output-management-unstable-v1\n");
        const QString list = QStringLiteral("kscreen-doctor [-j]\n");
        // kscreenListing's argument picks which listed mode is current. "6" is 2560x1440 at about
        // 144 Hz, the size oneReadingServesTheOpening reads. The QVERIFY stops the data step if
        // that listing comes back empty.
        const QString at144 = kscreenListing(QStringLiteral("6"));
        QVERIFY(!at144.isEmpty());
        // clang-format off
        QTest::newRow("the primary output, by the mode's name") << none << at144 << kscreenListing("11") << 0
            << 1024 << 768 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list;
        QTest::newRow("wlr-randr installed, not asked") << kwinRefuses << at144 << kscreenListing("11") << 0
            << 1024 << 768 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list;
        // Here the command names the mode by its id, 9, where the other rows use a size@rate name.
        QTest::newRow("two modes share the name: the mode's id") << none << at144 << kscreenListing("9") << 0
            << 1920 << 1080 << 59940 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.9]\n" + list;
        // 143973 mHz shows up as @144 in the mode's name.
        QTest::newRow("back to the mode recorded") << none << kscreenListing("12") << at144 << 0
            << 2560 << 1440 << 143973 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.2560x1440@144]\n" + list;
        QTest::newRow("a switch KWin did not make") << none << at144 << none << 0
            << 1024 << 768 << 0 << DISP_CHANGE_FAILED << false
            << list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list;
        // An unlisted size is refused from the listing alone, with no switch run.
        QTest::newRow("a size the output lacks") << none << at144 << none << 0
            << 1280 << 1024 << 0 << DISP_CHANGE_BADMODE << false << list;
        // A listing that exits 1 leaves no output to work on: FAILED with desktopOwnsMode set.
        QTest::newRow("kscreen-doctor fails") << none << "kscreen-doctor: no backend available\n" << none << 1
            << 1024 << 768 << 0 << DISP_CHANGE_FAILED << true << list;
        // clang-format on
    }
    void kscreenDoctor() {
        QFETCH(QString, wlrRandr);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, listExit);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, milliHz);
        QFETCH(int, code);
        QFETCH(bool, desktopOwnsMode);
        QFETCH(QString, log);
        QTemporaryDir stubs;
        installStub(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(), wlrRandr,
                    QString(), 1);
        installStub(stubs.path(), QStringLiteral("kscreen-doctor"), kscreenDoctorOptions,
                    QStringLiteral("-j"), before, after, listExit);
        qputenv("PATH", stubs.path().toUtf8());

        WaylandDisplayModes modes(
            *outputModeTool(DisplayRoute::KscreenDoctor),
            makeLinuxDisplayModes(std::make_shared<FakeSessionInfo>(SessionKind::Wayland)));
        const DisplayChangeResult result =
            modes.change(sizeRequest(width, height, milliHz), display::CDS_UPDATEREGISTRY);
        QCOMPARE(result.code, code);
        QCOMPARE(result.desktopOwnsMode, desktopOwnsMode);
        QCOMPARE(stubLog(stubs.path()), log);
    }

    // The mode at load, rate included, so that closing the window brings it back.
    void currentModeIsTheCompositors() {
        QTemporaryDir stubs;
        installStub(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(),
                    wlrMonitor(QStringLiteral("800x600 px, 60.317001 Hz")));
        qputenv("PATH", stubs.path().toUtf8());
        WaylandDisplayModes modes(
            *outputModeTool(DisplayRoute::WlrRandr),
            makeLinuxDisplayModes(std::make_shared<FakeSessionInfo>(SessionKind::XWayland)));
        DisplayModeRequest mode;
        QVERIFY(modes.currentMode(mode));
        // The listing gives 60.317001 Hz, which the next lines expect as 60 in dmDisplayFrequency
        // and 60317 in refreshMilliHz.
        QCOMPARE(mode.dmFields, DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
        QCOMPARE(mode.dmPelsWidth, 800u);
        QCOMPARE(mode.dmPelsHeight, 600u);
        QCOMPARE(mode.dmDisplayFrequency, 60u);
        QCOMPARE(mode.refreshMilliHz, 60317u);
        int width = 0, height = 0;
        QVERIFY(modes.currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(800, 600));
    }

    // What the switcher asks from its load to its close: one listing serves the load (size, mode) and the
    // first switch; each switch reads back once, and that reading serves the next one.
    void oneReadingServesTheOpening() {
        QTemporaryDir stubs;
        installStub(stubs.path(), QStringLiteral("kscreen-doctor"), kscreenDoctorOptions,
                    QStringLiteral("-j"), kscreenListing(QStringLiteral("6")),
                    kscreenListing(QStringLiteral("11")));
        qputenv("PATH", stubs.path().toUtf8());
        // No display modes are given behind, since this route needs none to answer.
        WaylandDisplayModes modes(*outputModeTool(DisplayRoute::KscreenDoctor), nullptr);
        QVERIFY(modes.asksOtherPrograms());
        // read() runs the one listing. The two currentSize calls and currentMode after it add no
        // program calls, as the log check shows.
        QVERIFY(modes.read());
        int width = 0, height = 0;
        QVERIFY(modes.currentSize(width, height));
        QVERIFY(modes.currentSize(width, height));
        DisplayModeRequest atLoad;
        QVERIFY(modes.currentMode(atLoad));
        QCOMPARE(QSize(width, height), QSize(2560, 1440));
        const QString list = QStringLiteral("kscreen-doctor [-j]\n");
        QCOMPARE(stubLog(stubs.path()), list);

        // The switch uses the listing already held, so the log gains only the switch and one
        // read-back listing.
        QCOMPARE(modes.change(sizeRequest(1024, 768, 0), 0).code, DISP_CHANGE_SUCCESSFUL);
        // The size now comes from that read-back, which shows 1024x768.
        QVERIFY(modes.currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(1024, 768));
        // The stub keeps listing 1024x768, so this switch back to 2560x1440@144 reads back
        // unchanged and is refused, adding a switch and a listing.
        modes.change(atLoad, 0); // the stub lists the switched mode from now on: refused as not taken
        QCOMPARE(stubLog(stubs.path()), list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list +
                                            "kscreen-doctor [output.DP-1.mode.2560x1440@144]\n" + list);
        modes.read();
        // Four listings: the opening read, one read-back for each of the two switches, and this
        // explicit read.
        QCOMPARE(stubLog(stubs.path()).count(list), 4);
    }

    // A program that does not answer by the deadline is killed, and the desktop counts as one without a
    // route until the next reading: nothing is switched, nothing is asked again, the size comes from the
    // display modes behind.
    void aProgramThatHangsLeavesNoRoute_data() {
        QTest::addColumn<bool>("switchHangs");
        QTest::addColumn<QString>("log");
        const QString list = QStringLiteral("kscreen-doctor [-j]\n");
        // With switchHangs false the listing itself hangs and nothing else is run. With true the
        // listing answers and the first switch hangs.
        QTest::newRow("its listing") << false << list;
        QTest::newRow("its switch") << true << list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n";
    }
    void aProgramThatHangsLeavesNoRoute() {
        QFETCH(bool, switchHangs);
        QFETCH(QString, log);
        QTemporaryDir stubs;
        installHangingStub(stubs.path(), QStringLiteral("kscreen-doctor"), kscreenDoctorOptions,
                           QStringLiteral("-j"), kscreenListing(QStringLiteral("6")), switchHangs);
        qputenv("PATH", stubs.path().toUtf8());
        const auto behind = std::make_shared<FakeDisplayModes>();
        WaylandDisplayModes modes(*outputModeTool(DisplayRoute::KscreenDoctor), behind,
                                  std::chrono::milliseconds(300));
        // read() returns true only when the listing answered, which is in the row where the switch
        // hangs.
        QCOMPARE(modes.read(), switchHangs); // the listing answered, or did not
        // Two changes, but the "its switch" log holds a single switch command, so the second
        // change asks nothing.
        for (int i = 0; i < 2; ++i) {
            const DisplayChangeResult result = modes.change(sizeRequest(1024, 768, 0), 0);
            QCOMPARE(result.code, DISP_CHANGE_FAILED);
            QVERIFY(result.desktopOwnsMode);
        }
        int width = 0, height = 0;
        QVERIFY(modes.currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(behind->width, behind->height));
        QCOMPARE(stubLog(stubs.path()), log);
        // No calls are recorded on the modes behind, so neither failed switch was passed down to
        // them.
        QVERIFY(behind->calls.empty());
    }

    // The route follows the desktop that runs, never the programs that are installed.
    void routeOfTheRunningDesktop_data() {
        // Columns are Mutter on the bus, KWin on the bus, the desktop name string, and whether
        // sway's socket is found.
        QTest::addColumn<bool>("mutter");
        QTest::addColumn<bool>("kwin");
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<bool>("swaySocket");
        QTest::addColumn<int>("route");
        using R = DisplayRoute;
        // clang-format off
        QTest::newRow("GNOME") << true << false << "GNOME" << false << int(R::Mutter);
        QTest::newRow("Mutter on the bus, whatever the name") << true << false << "" << false << int(R::Mutter);
        // Without Mutter on the bus a GNOME name gives no route.
        QTest::newRow("GNOME without Mutter") << false << false << "ubuntu:GNOME" << false << int(R::None);
        QTest::newRow("KWin on the bus") << false << true << "" << false << int(R::KscreenDoctor);
        // A KDE name alone picks kscreen-doctor.
        QTest::newRow("KDE by name") << false << false << "KDE" << false << int(R::KscreenDoctor);
        QTest::newRow("sway with its socket") << false << false << "sway" << true << int(R::Swaymsg);
        // The socket alone picks swaymsg, and the name sway alone picks wlr-randr.
        QTest::newRow("sway's socket alone") << false << false << "" << true << int(R::Swaymsg);
        QTest::newRow("sway without its socket") << false << false << "sway" << false << int(R::WlrRandr);
        // A colon-separated name that holds wlroots picks wlr-randr.
        QTest::newRow("labwc") << false << false << "labwc:wlroots" << false << int(R::WlrRandr);
        QTest::newRow("river") << false << false << "river" << false << int(R::WlrRandr);
        QTest::newRow("Hyprland") << false << false << "Hyprland" << false << int(R::WlrRandr);
        // weston gets no route.
        QTest::newRow("weston") << false << false << "weston" << false << int(R::None);
        QTest::newRow("nothing known") << false << false << "" << false << int(R::None);
        // clang-format on
    }
    void routeOfTheRunningDesktop() {
        QFETCH(bool, mutter);
        QFETCH(bool, kwin);
        QFETCH(QString, xdg);
        QFETCH(bool, swaySocket);
        QFETCH(int, route);
        // The braced values follow the column order: mutter, kwin, name, socket.
        QCOMPARE(int(displayRouteFor({mutter, kwin, xdg.toStdString(), swaySocket})), route);
    }
};

QTEST_GUILESS_MAIN(TestWaylandDisplayModes)
#include "tst_wayland_display_modes.moc"
