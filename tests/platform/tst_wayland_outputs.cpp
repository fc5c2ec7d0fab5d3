/*
 * Checks parseWlrRandrOutputs and parseSwayOutputs on captured listings, the output primaryOutput
 * picks from them, and chooseOutputMode's answer for a wanted size and rate. describe turns each
 * output into a line: name, on or off, position, current mode or "-", and then the listed modes in
 * brackets. Rates are in millihertz and '+' marks a preferred mode. choose() parses a listing
 * again, takes its primary output and prints the kind of choice with its mode.
 */
#include "platform/linux/OutputModeChoice.h"
#include "platform/linux/WaylandOutputs.h"
#include "tests/platform/OutputText.h"

#include <QTest>

namespace {

// wlr-randr 0.2.0 against Debian 12's headless sway 1.7, which lists an output without modes as off.
const char* wlrRandrSway17Headless = R"LIST(HEADLESS-1 "Headless output 1"
  Enabled: no
  Modes:
    0x0 px
)LIST";

// wlr-randr 0.2.0's layout on a machine with a laptop panel right of a monitor, and a second monitor off
// (heads and modes in the order wlr-randr prints them).
const char* wlrRandrTwoMonitors = R"LIST(eDP-1 "Chi Mei Innolux 0x15E8 0x00000000 (eDP-1)"
  Physical size: 310x170 mm
  Enabled: yes
  Modes:
    1920x1080 px, 60.020000 Hz (preferred, current)
    1920x1080 px, 48.016998 Hz
  Position: 1280,0
  Transform: normal
  Scale: 1.500000
DP-2 "Goldstar Company Ltd 22MP55 0x0001A2B3 (DP-2)"
  Physical size: 480x270 mm
  Enabled: yes
  Modes:
    1920x1080 px, 60.000000 Hz (preferred)
    1280x1024 px, 75.025002 Hz
    1280x1024 px, 60.020000 Hz (current)
    1024x768 px, 60.004002 Hz
    800x600 px, 75.000000 Hz
    800x600 px, 60.317001 Hz
    800x600 px, 56.250000 Hz
    640x480 px, 59.939999 Hz
  Position: 0,0
  Transform: normal
  Scale: 1.000000
HDMI-A-1 "Dell Inc. DELL P2419H 7ABC123 (HDMI-A-1)"
  Physical size: 530x300 mm
  Enabled: no
  Modes:
    1920x1080 px, 60.000000 Hz (preferred)
    800x600 px, 60.317001 Hz
)LIST";

// Later wlr-randr releases add make, model and adaptive sync lines; wlroots lists a virtual output's size
// as its one mode.
const char* wlrRandrNewerVirtual = R"LIST(HEADLESS-1 "Headless output 1"
  Make: headless
  Model: headless
  Serial: (null)
  Enabled: yes
  Modes:
    1280x720 px, 60.000000 Hz (current)
  Position: 0,0
  Transform: normal
  Scale: 1.000000
  Adaptive Sync: disabled
)LIST";

// swaymsg -p -t get_outputs of Debian 12's sway 1.7 with three headless outputs, none of them at the origin.
const char* swayThreeHeadless = R"LIST(Output HEADLESS-1 'headless headless ' (focused)
  Current mode: 1280x720 @ 60.000 Hz
  Position: 2080,0
  Scale factor: 1.000000
  Scale filter: nearest
  Subpixel hinting: unknown
  Transform: normal
  Workspace: 1
  Max render time: off
  Adaptive sync: disabled

Output HEADLESS-2 'headless headless '
  Current mode: 800x600 @ 75.000 Hz
  Position: 1280,0
  Scale factor: 1.000000
  Scale filter: nearest
  Subpixel hinting: unknown
  Transform: normal
  Workspace: 2
  Max render time: off
  Adaptive sync: disabled

Output HEADLESS-3 'headless headless '
  Current mode: 1920x1080 @ 60.000 Hz
  Position: 3360,0
  Scale factor: 1.000000
  Scale filter: nearest
  Subpixel hinting: unknown
  Transform: normal
  Workspace: 3
  Max render time: off
  Adaptive sync: disabled

)LIST";

// swaymsg's layout for a monitor with modes beside one that is off.
const char* swayMonitorAndInactive = R"LIST(Output DP-1 'Goldstar Company Ltd 22MP55 0x0001A2B3' (focused)
  Current mode: 1920x1080 @ 60.000 Hz
  Position: 0,0
  Scale factor: 1.000000
  Scale filter: nearest
  Subpixel hinting: rgb
  Transform: normal
  Workspace: 1
  Max render time: off
  Adaptive sync: disabled
  Available modes:
    1920x1080 @ 60.000 Hz
    1920x1080 @ 59.940 Hz
    800x600 @ 60.317 Hz

Output HDMI-A-1 'Dell Inc. DELL P2419H 7ABC123' (inactive)
  Available modes:
    1920x1080 @ 60.000 Hz

)LIST";

} // namespace

class TestWaylandOutputs : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<bool>("sway");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outputs");
        // primary is empty when primaryOutput returns null, as for the sway 1.7 headless listing,
        // whose only output is off with a 0x0 mode.
        QTest::addColumn<QString>("primary");
        // clang-format off
        QTest::newRow("wlr-randr, sway 1.7 headless") << false << wlrRandrSway17Headless
            << "HEADLESS-1 off 0,0 - [0x0@0]" << "";
        // The primary is DP-2, the enabled output at 0,0, although eDP-1 comes first. Rates are
        // rounded to the nearest millihertz: 48.016998 Hz gives 48017 and 59.939999 Hz gives
        // 59940.
        QTest::newRow("wlr-randr, two monitors and one off") << false << wlrRandrTwoMonitors
            << "eDP-1 on 1280,0 1920x1080@60020+ [1920x1080@60020+ 1920x1080@48017]\n"
               "DP-2 on 0,0 1280x1024@60020 [1920x1080@60000+ 1280x1024@75025 1280x1024@60020 1024x768@60004 "
               "800x600@75000 800x600@60317 800x600@56250 640x480@59940]\n"
               "HDMI-A-1 off 0,0 - [1920x1080@60000+ 800x600@60317]" << "DP-2";
        QTest::newRow("wlr-randr, newer, virtual output") << false << wlrRandrNewerVirtual
            << "HEADLESS-1 on 0,0 1280x720@60000 [1280x720@60000]" << "HEADLESS-1";
        QTest::newRow("wlr-randr, nothing") << false << "" << "" << "";
        // The last line has no newline and no rate; it is still parsed, with the rate as 0.
        QTest::newRow("wlr-randr, no line end") << false << "A \"a\"\n  Enabled: yes\n  Modes:\n    640x480 px (current)"
            << "A on 0,0 640x480@0 [640x480@0]" << "A";
        // sway 1.7's headless outputs list no available modes, so the brackets are empty. None is
        // at 0,0, and the primary is HEADLESS-1, listed first and focused.
        QTest::newRow("sway 1.7, three headless") << true << swayThreeHeadless
            << "HEADLESS-1 on 2080,0 1280x720@60000 []\n"
               "HEADLESS-2 on 1280,0 800x600@75000 []\n"
               "HEADLESS-3 on 3360,0 1920x1080@60000 []" << "HEADLESS-1";
        QTest::newRow("sway, monitor and one off") << true << swayMonitorAndInactive
            << "DP-1 on 0,0 1920x1080@60000 [1920x1080@60000 1920x1080@59940 800x600@60317]\n"
               "HDMI-A-1 off 0,0 - [1920x1080@60000]" << "DP-1";
        // An error message parses to no outputs and no primary.
        QTest::newRow("sway, an error") << true << "Error: Unable to connect to /run/user/1000/sway-ipc.sock\n"
            << "" << "";
        // clang-format on
    }
    void parse() {
        QFETCH(bool, sway);
        QFETCH(QString, text);
        QFETCH(QString, outputs);
        QFETCH(QString, primary);
        const std::vector<WaylandOutput> parsed =
            sway ? parseSwayOutputs(text.toStdString()) : parseWlrRandrOutputs(text.toStdString());
        QCOMPARE(describe(parsed), outputs);
        const WaylandOutput* chosen = primaryOutput(parsed);
        QCOMPARE(chosen ? QString::fromStdString(chosen->name) : QString(), primary);
    }

    void choose_data() {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("wantedMilliHz");
        QTest::addColumn<QString>("choice");
        const QString monitor = QString::fromLatin1(wlrRandrTwoMonitors);
        // "nearest the current rate": DP-2 runs at 60.020 Hz and its 800x600 modes are 75, 60.317
        // and 56.25 Hz, so 60.317 is the closest. In the next row a wanted 74000 mHz picks 75000
        // instead.
        const QString virtualOutput = QString::fromLatin1(wlrRandrNewerVirtual);
        // clang-format off
        QTest::newRow("nearest the current rate") << monitor << 800 << 600 << 0 << "listed 800x600@60317";
        QTest::newRow("the rate asked for") << monitor << 800 << 600 << 74000 << "listed 800x600@75000";
        // Asking for the current size with no rate gives unchanged, with the current mode.
        QTest::newRow("the current mode") << monitor << 1280 << 1024 << 0 << "unchanged 1280x1024@60020";
        QTest::newRow("same size, other rate") << monitor << 1280 << 1024 << 75025 << "listed 1280x1024@75025";
        QTest::newRow("size not listed") << monitor << 1024 << 600 << 0 << "refused";
        QTest::newRow("nothing chosen") << monitor << 0 << 0 << 0 << "refused";
        // For the virtual output any size is custom, and a wanted 60000 mHz still yields rate 0.
        QTest::newRow("virtual output, any size") << virtualOutput << 800 << 600 << 60000 << "custom 800x600@0";
        QTest::newRow("virtual output, its size") << virtualOutput << 1280 << 720 << 0 << "unchanged 1280x720@60000";
        QTest::newRow("virtual output, nothing chosen") << virtualOutput << 0 << 0 << 0 << "refused";
        // A sway output with no available modes takes any size as custom.
        QTest::newRow("sway output without modes") << QString::fromLatin1(swayThreeHeadless)
            << 1024 << 768 << 0 << "custom 1024x768@0";
        // clang-format on
    }
    void choose() {
        QFETCH(QString, listing);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, wantedMilliHz);
        QFETCH(QString, choice);
        // A leading "Output " tells the sway layout apart from wlr-randr's.
        const bool sway = listing.startsWith(QLatin1String("Output "));
        const std::vector<WaylandOutput> outputs =
            sway ? parseSwayOutputs(listing.toStdString()) : parseWlrRandrOutputs(listing.toStdString());
        const OutputModeChoice chosen =
            chooseOutputMode(*primaryOutput(outputs), width, height, wantedMilliHz);
        // The names are indexed by the Kind value, so their order has to match the enum's
        // declaration order.
        static const char* const kinds[] = {"refused", "unchanged", "listed", "custom"};
        QString text = QString::fromLatin1(kinds[int(chosen.kind)]);
        if (chosen.kind != OutputModeChoice::Kind::Refused)
            text += QLatin1Char(' ') + modeText(chosen.mode).remove(QLatin1Char('+'));
        QCOMPARE(text, choice);
    }
};

QTEST_GUILESS_MAIN(TestWaylandOutputs)
#include "tst_wayland_outputs.moc"
