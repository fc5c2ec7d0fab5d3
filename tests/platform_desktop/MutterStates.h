#pragma once

#include "platform/dbus/MutterState.h"

// Display configurations as GNOME 43's Mutter reports them through GetCurrentState: mode ids in Mutter's
// "WxH@rate" form ("i" after the size for an interlaced mode), the integer scales it offers without
// fractional scaling (2 only where the logical size stays at least 800 × 480), extra panel-fitted modes on a
// laptop panel.

inline MutterMode mutterMode(int width, int height, double rate, QList<double> scales, bool current = false,
                             bool preferred = false, bool interlaced = false) {
    MutterMode mode;
    mode.id = QString::asprintf("%dx%d%s@%.3f", width, height, interlaced ? "i" : "", rate);
    mode.width = width;
    mode.height = height;
    mode.refreshRate = rate;
    mode.supportedScales = scales;
    mode.preferredScale = scales.last() >= 2 && width >= 2560 ? 2.0 : 1.0;
    mode.current = current;
    mode.preferred = preferred;
    mode.interlaced = interlaced;
    return mode;
}

inline const QList<double> oneOrTwo{1.0, 2.0};
inline const QList<double> oneOnly{1.0};

// A laptop panel at 2560 × 1600, 165 Hz; its current mode given by index.
inline MutterMonitor laptopPanel(int current) {
    MutterMonitor monitor{
        {QStringLiteral("eDP-1"), QStringLiteral("BOE"), QStringLiteral("0x0a1c"),
         QStringLiteral("0x00000000")},
        {mutterMode(2560, 1600, 165.004, oneOrTwo, false, true), mutterMode(2560, 1600, 60.003, oneOrTwo),
         mutterMode(1920, 1200, 165.004, oneOrTwo), mutterMode(1920, 1200, 59.950, oneOrTwo),
         mutterMode(1024, 768, 165.004, oneOnly), mutterMode(800, 600, 165.004, oneOnly)},
        false,
        QStringLiteral("Built-in display")};
    monitor.modes[current].current = true;
    return monitor;
}

// A 27" monitor on DisplayPort at 2560 × 1440, 144 Hz, with the modes its EDID lists; current by index.
inline MutterMonitor lgMonitor(int current, const QString& connector = QStringLiteral("DP-1")) {
    MutterMonitor monitor{
        {connector, QStringLiteral("GSM"), QStringLiteral("LG ULTRAGEAR"), QStringLiteral("112NTAB3C456")},
        {mutterMode(2560, 1440, 143.973, oneOrTwo), mutterMode(2560, 1440, 59.951, oneOrTwo, false, true),
         mutterMode(1920, 1080, 60.000, oneOrTwo, false, false, true),
         mutterMode(1920, 1080, 60.000, oneOrTwo), mutterMode(1920, 1080, 59.940, oneOrTwo),
         mutterMode(1920, 1080, 50.000, oneOrTwo), mutterMode(1024, 768, 60.004, oneOnly),
         mutterMode(800, 600, 60.317, oneOnly), mutterMode(800, 600, 56.250, oneOnly),
         mutterMode(640, 480, 59.940, oneOnly)},
        false,
        QStringLiteral("LG Electronics 27\"")};
    monitor.modes[current].current = true;
    return monitor;
}

// Indexes into lgMonitor's modes.
namespace lg {
constexpr int at144 = 0, at60 = 1, fullHd = 3, fullHdNtsc = 4, xga = 6, svga = 7;
} // namespace lg
namespace panel {
constexpr int native = 0, native60 = 1, wuxga = 2, xga = 4, svga = 5;
} // namespace panel

inline MutterLogicalMonitor logicalMonitor(int x, int y, double scale, bool primary,
                                           const MutterMonitor& shown, uint transform = 0) {
    return {x, y, scale, transform, primary, {shown.identity}};
}

// The laptop at scale 2 on the left, the monitor as primary on its right.
inline MutterState laptopLeftOfMonitor(int panelMode = panel::native, int monitorMode = lg::at144) {
    MutterState state;
    state.serial = 7;
    state.monitors = {laptopPanel(panelMode), lgMonitor(monitorMode)};
    state.logicalMonitors = {logicalMonitor(0, 0, 2.0, false, state.monitors[0]),
                             logicalMonitor(1280, 0, 1.0, true, state.monitors[1])};
    state.supportsChangingLayoutMode = false;
    return state;
}
