/*
 * Turns a MutterState into what the mode chooser works with and back. primaryLogicalMonitor()
 * picks the logical monitor that counts as primary; primaryMode() gives its first monitor's
 * current mode as seen on screen. planMutterSwitch() chooses a mode for every monitor mirrored in
 * that logical monitor and builds the complete layout that ApplyMonitorsConfig takes, with the
 * other logical monitors kept in their modes and moved by the primary's change in size.
 * showsSwitch() checks a later reading against the plan.
 */
#include "platform/dbus/MutterLayout.h"

#include "platform/linux/OutputModeChoice.h"

#include <cmath>

namespace {

// Odd transform values are treated as quarter turns, where width and height swap.
bool sideways(uint transform) {
    return transform % 2 == 1;
}

const MutterMonitor* findMonitor(const MutterState& state, const QString& connector) {
    for (const MutterMonitor& monitor : state.monitors)
        if (monitor.identity.connector == connector)
            return &monitor;
    return nullptr;
}

const MutterMode* currentMode(const MutterMonitor& monitor) {
    for (const MutterMode& mode : monitor.modes)
        if (mode.current)
            return &mode;
    return nullptr;
}

const MutterMode* modeNamed(const MutterMonitor& monitor, const QString& id) {
    for (const MutterMode& mode : monitor.modes)
        if (mode.id == id)
            return &mode;
    return nullptr;
}

// Example: 1920x1080 at 59.94 Hz with transform 1 is shown as 1080x1920 at 59940 mHz.
OutputMode shownMode(const MutterMode& mode, uint transform) {
    OutputMode shown;
    shown.width = sideways(transform) ? mode.height : mode.width;
    shown.height = sideways(transform) ? mode.width : mode.height;
    shown.refreshMilliHz = int(std::lround(mode.refreshRate * 1000));
    shown.preferred = mode.preferred;
    shown.id = mode.id.toStdString();
    return shown;
}

// The monitor as the mode chooser sees it; interlaced modes are left out (the same size and rate progressive
// is what a switch means).
WaylandOutput asOutput(const MutterMonitor& monitor, uint transform) {
    WaylandOutput output;
    output.name = monitor.identity.connector.toStdString();
    output.enabled = true;
    for (const MutterMode& mode : monitor.modes) {
        if (mode.interlaced)
            continue;
        output.modes.push_back(shownMode(mode, transform));
        if (mode.current)
            output.current = output.modes.back();
    }
    return output;
}

struct Size {
    int width;
    int height;
};

// A logical monitor's extent on the desktop.
Size logicalSize(const MutterMode& mode, double scale, uint transform, uint layoutMode) {
    const OutputMode shown = shownMode(mode, transform);
    if (layoutMode != mutter::logicalLayout || scale <= 0)
        return {shown.width, shown.height};
    return {int(std::lround(shown.width / scale)), int(std::lround(shown.height / scale))};
}

// Keeps the current scale when the new mode supports it, comparing within 1e-4; otherwise the new
// mode's preferred scale. A mode listing no scales keeps the current one.
double scaleFor(const MutterMode& mode, double scale) {
    if (mode.supportedScales.isEmpty())
        return scale;
    for (double supported : mode.supportedScales)
        if (std::fabs(supported - scale) < 1e-4)
            return supported;
    return mode.preferredScale;
}

} // namespace

// Logical monitors without monitors are skipped. The first marked primary wins, then the first at
// 0,0, then the first remaining one; nullptr when all are empty.
const MutterLogicalMonitor* primaryLogicalMonitor(const MutterState& state) {
    const MutterLogicalMonitor* atOrigin = nullptr;
    for (const MutterLogicalMonitor& logical : state.logicalMonitors) {
        if (logical.monitors.isEmpty())
            continue;
        if (logical.primary)
            return &logical;
        if (logical.x == 0 && logical.y == 0 && !atOrigin)
            atOrigin = &logical;
    }
    if (atOrigin)
        return atOrigin;
    for (const MutterLogicalMonitor& logical : state.logicalMonitors)
        if (!logical.monitors.isEmpty())
            return &logical;
    return nullptr;
}

std::optional<OutputMode> primaryMode(const MutterState& state) {
    const MutterLogicalMonitor* primary = primaryLogicalMonitor(state);
    // front() cannot be empty here, as primaryLogicalMonitor() skips empty logical monitors.
    const MutterMonitor* monitor =
        primary ? findMonitor(state, primary->monitors.front().connector) : nullptr;
    const MutterMode* current = monitor ? currentMode(*monitor) : nullptr;
    if (!current)
        return std::nullopt;
    return shownMode(*current, primary->transform);
}

MutterSwitchPlan planMutterSwitch(const MutterState& state, int width, int height, int wantedMilliHz) {
    using Kind = OutputModeChoice::Kind;
    MutterSwitchPlan plan;
    const MutterLogicalMonitor* primary = primaryLogicalMonitor(state);
    // Every early return gives back the plan as first constructed, with no layout.
    if (!primary || width <= 0 || height <= 0)
        return plan;

    bool unchanged = true;
    // Mirrored monitors must all take the size: a choice other than Listed or Unchanged for any
    // one of them ends the plan.
    for (const MutterMonitorIdentity& identity : primary->monitors) {
        const MutterMonitor* monitor = findMonitor(state, identity.connector);
        if (!monitor)
            return plan;
        const OutputModeChoice choice =
            chooseOutputMode(asOutput(*monitor, primary->transform), width, height, wantedMilliHz);
        if (choice.kind != Kind::Listed && choice.kind != Kind::Unchanged)
            return plan;
        unchanged = unchanged && choice.kind == Kind::Unchanged;
        plan.switched.push_back(
            {identity.connector, QString::fromStdString(choice.mode.id), monitor->underscanning});
    }
    // Only when every monitor already has the chosen mode does nothing need applying.
    if (unchanged) {
        plan.kind = MutterSwitchPlan::Kind::Unchanged;
        return plan;
    }

    // The first monitor decides the scale and the change in extent; the loop above already found
    // it.
    const MutterMonitor& first = *findMonitor(state, primary->monitors.front().connector);
    const MutterMode* before = currentMode(first);
    const MutterMode* after = modeNamed(first, plan.switched.front().modeId);
    if (!before || !after)
        return {};
    const double scale = scaleFor(*after, primary->scale);
    const Size oldSize = logicalSize(*before, primary->scale, primary->transform, state.layoutMode);
    const Size newSize = logicalSize(*after, scale, primary->transform, state.layoutMode);

    for (const MutterLogicalMonitor& logical : state.logicalMonitors) {
        MutterLogicalMonitorConfig config{logical.x,         logical.y,           logical.scale,
                                          logical.transform, &logical == primary, {}};
        if (&logical == primary) {
            config.scale = scale;
            config.monitors = plan.switched;
            plan.layout.push_back(config);
            continue;
        }
        // Logical monitors lying wholly right of, or below, the primary's old extent move by the
        // change in size: with the primary at 0,0 going from 1920 to 1280 wide, one at x 1920
        // moves to x 1280. Others stay.
        if (logical.x >= primary->x + oldSize.width)
            config.x += newSize.width - oldSize.width;
        if (logical.y >= primary->y + oldSize.height)
            config.y += newSize.height - oldSize.height;
        // The other logical monitors are listed with their current modes; one whose monitor is
        // gone or has no current mode ends the plan.
        for (const MutterMonitorIdentity& identity : logical.monitors) {
            const MutterMonitor* monitor = findMonitor(state, identity.connector);
            const MutterMode* mode = monitor ? currentMode(*monitor) : nullptr;
            if (!mode)
                return {};
            config.monitors.push_back({identity.connector, mode->id, monitor->underscanning});
        }
        plan.layout.push_back(config);
    }
    plan.kind = MutterSwitchPlan::Kind::Apply;
    return plan;
}

// True only when every switched connector now reports its planned mode as current; an empty plan
// is false.
bool showsSwitch(const MutterState& state, const QList<MutterMonitorAssignment>& switched) {
    for (const MutterMonitorAssignment& assignment : switched) {
        const MutterMonitor* monitor = findMonitor(state, assignment.connector);
        const MutterMode* mode = monitor ? currentMode(*monitor) : nullptr;
        if (!mode || mode->id != assignment.modeId)
            return false;
    }
    return !switched.isEmpty();
}
