#pragma once

#include <QList>
#include <QString>

// GNOME's display configuration (org.gnome.Mutter.DisplayConfig) as GetCurrentState reports it and
// ApplyMonitorsConfig takes it; only the facts a mode switch needs are kept.

// A physical monitor's identity, (ssss); the connector names it uniquely.
struct MutterMonitorIdentity {
    QString connector;
    QString vendor;
    QString product;
    QString serial;
};

// One of a monitor's modes, (siiddada{sv}).
struct MutterMode {
    QString id; // Mutter's own name, "1920x1080@59.963"
    int width = 0;
    int height = 0;
    double refreshRate = 0;
    double preferredScale = 1;
    QList<double> supportedScales;
    bool current = false;
    bool preferred = false;
    bool interlaced = false;
};

// A monitor with its modes, ((ssss)a(siiddada{sv})a{sv}).
struct MutterMonitor {
    MutterMonitorIdentity identity;
    QList<MutterMode> modes;
    bool underscanning = false;
    QString displayName;
};

// A region of the desktop shown by one monitor, or by several mirroring it, (iiduba(ssss)a{sv}).
struct MutterLogicalMonitor {
    int x = 0;
    int y = 0;
    double scale = 1;
    uint transform = 0; // 0 normal, 1 90°, 2 180°, 3 270°, 4-7 the same flipped
    bool primary = false;
    QList<MutterMonitorIdentity> monitors;
};

namespace mutter {
constexpr uint logicalLayout = 1;  // logical monitors sized in logical pixels (mode size / scale)
constexpr uint physicalLayout = 2; // sized in the modes' pixels
constexpr uint temporaryMethod = 1;
} // namespace mutter

struct MutterState {
    uint serial = 0;
    QList<MutterMonitor> monitors;
    QList<MutterLogicalMonitor> logicalMonitors;
    uint layoutMode = mutter::logicalLayout;
    bool supportsChangingLayoutMode = false;
};

// ApplyMonitorsConfig's monitor in a logical monitor, (ssa{sv}).
struct MutterMonitorAssignment {
    QString connector;
    QString modeId;
    bool underscanning = false;
};

// ApplyMonitorsConfig's logical monitor, (iiduba(ssa{sv})).
struct MutterLogicalMonitorConfig {
    int x = 0;
    int y = 0;
    double scale = 1;
    uint transform = 0;
    bool primary = false;
    QList<MutterMonitorAssignment> monitors;
};
