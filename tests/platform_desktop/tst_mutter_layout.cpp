/*
 * Tests the bus-free planning functions over hand-built MutterState values. planMutterSwitch turns
 * a requested size and rate into a layout to apply, "unchanged" or "refused"; primaryMode reports
 * the shown mode of the primary monitor; showsSwitch checks a read-back against an assignment.
 * describe flattens a plan into one line of text so that each data row states its whole expected
 * layout. The state builders all start from MutterStates' fixtures and change only primacy,
 * position, mirroring or rotation.
 */
#include "platform/dbus/MutterLayout.h"
#include "tests/platform_desktop/MutterStates.h"

#include <QTest>

// Lets MutterState be used as a QTest data column.
Q_DECLARE_METATYPE(MutterState)

namespace {

QString describe(const MutterSwitchPlan& plan) {
    switch (plan.kind) {
    case MutterSwitchPlan::Kind::Refused:
        return QStringLiteral("refused");
    case MutterSwitchPlan::Kind::Unchanged:
        return QStringLiteral("unchanged");
    case MutterSwitchPlan::Kind::Apply:
        break;
    }
    QStringList logical;
    for (const MutterLogicalMonitorConfig& config : plan.layout) {
        QStringList monitors;
        for (const MutterMonitorAssignment& monitor : config.monitors)
            monitors << monitor.connector + QLatin1Char('=') + monitor.modeId;
        logical << QStringLiteral("%1 x%2 at %3,%4%5%6")
                       .arg(monitors.join(QLatin1Char('+')))
                       .arg(config.scale)
                       .arg(config.x)
                       .arg(config.y)
                       .arg(config.primary ? QStringLiteral(" primary") : QString())
                       .arg(config.transform ? QStringLiteral(" turned %1").arg(config.transform)
                                             : QString());
    }
    return logical.join(QStringLiteral("; "));
}

// In physical layout the monitor's x becomes 2560, the laptop's full pixel width, instead of 1280,
// which is that width divided by scale 2.
MutterState laptopPrimary(uint layoutMode = mutter::logicalLayout) {
    MutterState state = laptopLeftOfMonitor();
    state.logicalMonitors[0].primary = true;
    state.logicalMonitors[1].primary = false;
    state.layoutMode = layoutMode;
    if (layoutMode == mutter::physicalLayout)
        state.logicalMonitors[1].x = 2560;
    return state;
}

// The monitor sits at the origin and is primary; the laptop is placed at y 1440, the monitor's
// height, and shifted 640 to the right.
MutterState monitorAboveLaptop() {
    MutterState state = laptopLeftOfMonitor();
    state.logicalMonitors = {logicalMonitor(640, 1440, 2.0, false, state.monitors[0]),
                             logicalMonitor(0, 0, 1.0, true, state.monitors[1])};
    return state;
}

// A single logical monitor holds both identities, so a switch must find the size on both of them.
MutterState mirrored(const MutterMonitor& first, const MutterMonitor& second) {
    MutterState state;
    state.serial = 3;
    state.monitors = {first, second};
    state.logicalMonitors = {{0, 0, 1.0, 0, true, {first.identity, second.identity}}};
    return state;
}

// A single monitor in its 1920x1080 mode, with the given transform. Transforms 1 and 3 swap the
// shown width and height, while 2 keeps them.
MutterState monitorTurned(uint transform) {
    MutterState state;
    state.serial = 12;
    state.monitors = {lgMonitor(lg::fullHd)};
    state.logicalMonitors = {logicalMonitor(0, 0, 1.0, true, state.monitors[0], transform)};
    return state;
}

// Neither is flagged primary (a configuration written before one was chosen): the one at the origin is.
MutterState nonePrimary() {
    MutterState state = laptopLeftOfMonitor();
    state.logicalMonitors[1].primary = false;
    return state;
}

} // namespace

class TestMutterLayout : public QObject {
    Q_OBJECT
private slots:
    void plan_data() {
        QTest::addColumn<MutterState>("state");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<QString>("plan");
        const MutterState twoScreens = laptopLeftOfMonitor();
        // Prefix for rows where the laptop is left in its mode, at scale 2 and at the origin.
        const QString laptopAsIs = QStringLiteral("eDP-1=2560x1600@165.004 x2 at 0,0; ");
        // clang-format off
        QTest::newRow("the primary monitor; the laptop on its left stays") << twoScreens << 1024 << 768 << 0
            << laptopAsIs + "DP-1=1024x768@60.004 x1 at 1280,0 primary";
        // With no rate asked for, 60.000 Hz is chosen as nearest the current rate, and an
        // interlaced 1920x1080 mode is never taken.
        QTest::newRow("nearest the current rate, never an interlaced mode") << twoScreens << 1920 << 1080 << 0
            << laptopAsIs + "DP-1=1920x1080@60.000 x1 at 1280,0 primary";
        QTest::newRow("the rate asked for") << twoScreens << 1920 << 1080 << 59940
            << laptopAsIs + "DP-1=1920x1080@59.940 x1 at 1280,0 primary";
        QTest::newRow("back to the mode and rate recorded") << laptopLeftOfMonitor(panel::native, lg::svga)
            << 2560 << 1440 << 143973 << laptopAsIs + "DP-1=2560x1440@143.973 x1 at 1280,0 primary";
        QTest::newRow("the mode shown already") << twoScreens << 2560 << 1440 << 0 << "unchanged";
        QTest::newRow("the same size at another rate") << twoScreens << 2560 << 1440 << 59951
            << laptopAsIs + "DP-1=2560x1440@59.951 x1 at 1280,0 primary";
        QTest::newRow("a size the monitor lacks") << twoScreens << 1280 << 1024 << 0 << "refused";
        QTest::newRow("nothing chosen") << twoScreens << 0 << 0 << 0 << "refused";
        // At scale 1 the laptop is 1024 pixels wide, so the monitor moves to x 1024 to keep
        // touching its edge.
        QTest::newRow("scale 2 not offered at 1024x768: scale 1; the monitor on the right follows the edge")
            << laptopPrimary() << 1024 << 768 << 0
            << "eDP-1=1024x768@165.004 x1 at 0,0 primary; DP-1=2560x1440@143.973 x1 at 1024,0";
        // 1920 pixels at scale 2 are 960 logical pixels, so the monitor goes to 960; in physical
        // layout it goes to 1920.
        QTest::newRow("scale kept where offered; logical pixels") << laptopPrimary() << 1920 << 1200 << 0
            << "eDP-1=1920x1200@165.004 x2 at 0,0 primary; DP-1=2560x1440@143.973 x1 at 960,0";
        QTest::newRow("scale kept where offered; physical pixels")
            << laptopPrimary(mutter::physicalLayout) << 1920 << 1200 << 0
            << "eDP-1=1920x1200@165.004 x2 at 0,0 primary; DP-1=2560x1440@143.973 x1 at 1920,0";
        // The monitor shrinks to 1080 pixels tall, so the laptop below moves up to y 1080 and
        // keeps its x of 640.
        QTest::newRow("the laptop below follows the bottom edge") << monitorAboveLaptop() << 1920 << 1080 << 0
            << "eDP-1=2560x1600@165.004 x2 at 640,1080; DP-1=1920x1080@60.000 x1 at 0,0 primary";
        QTest::newRow("mirrored monitors switch together")
            << mirrored(lgMonitor(lg::fullHd), lgMonitor(lg::fullHd, QStringLiteral("HDMI-1"))) << 1024 << 768
            << 0 << "DP-1=1024x768@60.004+HDMI-1=1024x768@60.004 x1 at 0,0 primary";
        QTest::newRow("mirrored, one lacks the size")
            << mirrored(lgMonitor(lg::svga), laptopPanel(panel::svga)) << 640 << 480 << 0 << "refused";
        QTest::newRow("turned sideways: the size as shown") << monitorTurned(1) << 768 << 1024 << 0
            << "DP-1=1024x768@60.004 x1 at 0,0 primary turned 1";
        QTest::newRow("turned sideways: the mode's own size is not what is shown") << monitorTurned(3) << 1024
            << 768 << 0 << "refused";
        QTest::newRow("upside down keeps the size") << monitorTurned(2) << 1024 << 768 << 0
            << "DP-1=1024x768@60.004 x1 at 0,0 primary turned 2";
        // The laptop at 0,0 is taken as primary and comes out flagged in the plan.
        QTest::newRow("none flagged primary: the one at the origin, flagged") << nonePrimary() << 1024 << 768
            << 0 << "eDP-1=1024x768@165.004 x1 at 0,0 primary; DP-1=2560x1440@143.973 x1 at 1024,0";
        QTest::newRow("no monitor lit") << MutterState{} << 1024 << 768 << 0 << "refused";
        // clang-format on
    }
    void plan() {
        QFETCH(MutterState, state);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, milliHz);
        QFETCH(QString, plan);
        QCOMPARE(describe(planMutterSwitch(state, width, height, milliHz)), plan);
    }

    void primaryMode_data() {
        QTest::addColumn<MutterState>("state");
        QTest::addColumn<QString>("mode");
        QTest::newRow("the monitor flagged primary, not the one at the origin")
            << laptopLeftOfMonitor() << "2560x1440@143973";
        QTest::newRow("turned sideways") << monitorTurned(1) << "1080x1920@60000";
        QTest::newRow("none flagged") << nonePrimary() << "2560x1600@165004";
        QTest::newRow("nothing lit") << MutterState{} << "";
    }
    // Modes are written as width x height @ milli-hertz; an empty string stands for no primary
    // mode. For the turned monitor, the shown size 1080x1920 is expected rather than the mode's
    // own 1920x1080.
    void primaryMode() {
        QFETCH(MutterState, state);
        QFETCH(QString, mode);
        // Qualified with :: because the unqualified name would find this slot, which hides the
        // free function.
        const std::optional<OutputMode> shown = ::primaryMode(state);
        QCOMPARE(
            shown ? QStringLiteral("%1x%2@%3").arg(shown->width).arg(shown->height).arg(shown->refreshMilliHz)
                  : QString(),
            mode);
    }

    // The read-back: every monitor of the switch shows the mode it was given.
    void showsSwitch_data() {
        QTest::addColumn<MutterState>("state");
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<bool>("shown");
        QTest::newRow("switched") << laptopLeftOfMonitor(panel::native, lg::xga) << "1024x768@60.004" << true;
        QTest::newRow("still the old mode") << laptopLeftOfMonitor() << "1024x768@60.004" << false;
        // Same size at another rate counts as not shown, so the check goes by mode id rather than
        // by size.
        QTest::newRow("the same size at another rate")
            << laptopLeftOfMonitor(panel::native, lg::fullHdNtsc) << "1920x1080@60.000" << false;
        QTest::newRow("the monitor gone") << MutterState{} << "1024x768@60.004" << false;
    }
    void showsSwitch() {
        QFETCH(MutterState, state);
        QFETCH(QString, modeId);
        QFETCH(bool, shown);
        // Qualified for the same reason as ::primaryMode: the slot's name hides the free function.
        QCOMPARE(::showsSwitch(state, {{QStringLiteral("DP-1"), modeId, false}}), shown);
    }
};

QTEST_GUILESS_MAIN(TestMutterLayout)
#include "tst_mutter_layout.moc"
