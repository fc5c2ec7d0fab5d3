#pragma once

#include "platform/DisplayModes.h"
#include "tests/fakes/TestPaths.h"

#include <QFile>
#include <QString>

// Listings of the Wayland desktops' configuration programs, as their recording stubs print them, and the
// requests a switcher sends.

// A monitor at the origin as wlr-randr 0.2.0 lists it, showing the mode given.
inline QString wlrMonitor(const QString& current) {
    QString text = QStringLiteral("DP-2 \"Goldstar Company Ltd 22MP55 (DP-2)\"\n"
                                  "  Enabled: yes\n"
                                  "  Modes:\n");
    for (const char* mode : {"1280x1024 px, 75.025002 Hz", "1280x1024 px, 60.020000 Hz (preferred)",
                             "800x600 px, 75.000000 Hz", "800x600 px, 60.317001 Hz"}) {
        QString line = QString::fromLatin1(mode);
        if (line == current || line.startsWith(current + QStringLiteral(" ("))) {
            const bool preferred = line.endsWith(QLatin1String(" (preferred)"));
            line = line.section(QLatin1String(" ("), 0, 0) +
                   (preferred ? QStringLiteral(" (preferred, current)") : QStringLiteral(" (current)"));
        }
        text += QStringLiteral("    ") + line + QLatin1Char('\n');
    }
    return text + QStringLiteral("  Position: 0,0\n  Transform: normal\n  Scale: 1.000000\n");
}

// How wlroots lists a virtual output to wlr-randr: its size is its one mode.
inline QString wlrVirtual(const QString& size) {
    return QStringLiteral("HEADLESS-1 \"Headless output 1\"\n  Enabled: yes\n  Modes:\n"
                          "    %1 px, 60.000000 Hz (current)\n  Position: 0,0\n")
        .arg(size);
}

// wlr-randr 0.2.0 against Debian 12's headless sway 1.7.
inline const QString wlrSway17Headless =
    QStringLiteral("HEADLESS-1 \"Headless output 1\"\n  Enabled: no\n  Modes:\n    0x0 px\n");

inline QString swayHeadless(const QString& size) {
    return QStringLiteral("Output HEADLESS-1 'headless headless ' (focused)\n"
                          "  Current mode: %1 @ 60.000 Hz\n"
                          "  Position: 0,0\n"
                          "  Scale factor: 1.000000\n"
                          "  Workspace: 1\n\n")
        .arg(size);
}

inline DisplayModeRequest sizeRequest(int width, int height, int milliHz = 0) {
    DisplayModeRequest request;
    using namespace display;
    request.dmSize = devModeSize;
    request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | (milliHz ? DM_DISPLAYFREQUENCY : 0);
    request.dmPelsWidth = uint32_t(width);
    request.dmPelsHeight = uint32_t(height);
    request.dmDisplayFrequency = uint32_t((milliHz + 500) / 1000);
    request.refreshMilliHz = uint32_t(milliHz);
    return request;
}

// `kscreen-doctor -j` of Plasma 5.27 on a laptop with a monitor, the monitor ranked primary and showing the
// mode with the id given.
inline QString kscreenListing(const QString& monitorModeId) {
    QFile file(sourceFolder() +
               QStringLiteral("/tests/platform/fixtures/kscreen-doctor-laptop-and-monitor.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    return text.replace(QStringLiteral("\"currentModeId\": \"6\""),
                        QStringLiteral("\"currentModeId\": \"%1\"").arg(monitorModeId));
}
