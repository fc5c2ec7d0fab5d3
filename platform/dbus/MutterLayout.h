#pragma once

#include "platform/dbus/MutterState.h"
#include "platform/linux/WaylandOutputs.h"

#include <optional>

// A switch of the primary display as GNOME's display configuration takes it: every logical monitor is
// listed again (one left out would be switched off), the others as they are.
struct MutterSwitchPlan {
    enum class Kind {
        Refused,   // the primary display does not offer that size
        Unchanged, // it shows that mode already
        Apply,
    };
    Kind kind = Kind::Refused;
    QList<MutterLogicalMonitorConfig> layout;
    QList<MutterMonitorAssignment> switched; // the primary logical monitor's monitors and their new modes
};

// The primary logical monitor: the one flagged primary, else the one at the origin, else the first.
const MutterLogicalMonitor* primaryLogicalMonitor(const MutterState& state);

// The primary display's mode as the screen shows it (width and height swapped when it is turned sideways).
std::optional<OutputMode> primaryMode(const MutterState& state);

// Switches the primary logical monitor, and each monitor that mirrors it, to the mode of that size nearest to
// wantedMilliHz (0: the current rate). Its scale stays where the new mode supports it, else it takes the
// mode's preferred one; logical monitors beyond its right or bottom edge move with that edge, so the
// layout stays joined as it was.
MutterSwitchPlan planMutterSwitch(const MutterState& state, int width, int height, int wantedMilliHz);

// Whether each monitor of the plan now shows its new mode.
bool showsSwitch(const MutterState& state, const QList<MutterMonitorAssignment>& switched);
