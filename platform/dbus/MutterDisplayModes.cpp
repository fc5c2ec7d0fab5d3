/*
 * Switches the primary monitor's mode through Mutter. change() makes sure a reading exists, works
 * out the requested size against the primary monitor's current mode and has planMutterSwitch
 * decide. Only an Apply plan is sent; the state is then read again, and the switch counts only
 * when that new reading shows every switched monitor in its planned mode. Without a reading or a
 * primary mode, the request goes to behind_ when there is one.
 */
#include "platform/dbus/MutterDisplayModes.h"

#include "platform/Logging.h"

#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterLayout.h"
#include "platform/linux/OutputModeChoice.h"

using namespace display;

MutterDisplayModes::MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config,
                                       std::shared_ptr<DisplayModes> behind)
    : RouteDisplayModes(std::move(behind)), config_(std::move(config)) {}

void MutterDisplayModes::readRoute() {
    // Replaces the reading with nullopt when Mutter does not answer.
    state_ = config_->currentState();
}

std::optional<OutputMode> MutterDisplayModes::primaryMode() const {
    return state_ ? ::primaryMode(*state_) : std::nullopt;
}

DisplayChangeResult MutterDisplayModes::change(const DisplayModeRequest& request, uint32_t flags) {
    readOnce();
    const std::optional<OutputMode> current = primaryMode();
    // No primary mode: either Mutter did not answer, or its state has no primary monitor with a
    // current mode.
    if (!current) {
        if (state_)
            qCWarning(lcDisplay, "Mutter's state names no primary monitor with a mode");
        if (behind_)
            return behind_->change(request, flags);
        return {DISP_CHANGE_FAILED, {}, true};
    }
    // A copy, since state_ is overwritten by the read after the switch.
    const MutterState before = *state_; // the reading back replaces it
    const auto [width, height] = requestedSize(request, *current);
    const MutterSwitchPlan plan = planMutterSwitch(before, width, height, requestedMilliHz(request));
    switch (plan.kind) {
    case MutterSwitchPlan::Kind::Refused:
        // Refused: some monitor of the primary logical monitor has no mode of that size.
        qCWarning(lcDisplay, "Mutter's primary monitor lists no mode of %dx%d", width, height);
        return {DISP_CHANGE_BADMODE, {}};
    case MutterSwitchPlan::Kind::Unchanged:
        return {};
    case MutterSwitchPlan::Kind::Apply:
        break;
    }
    // Any error text from the compositor counts as failure at once, without reading back.
    if (!config_->applyTemporarily(before, plan.layout).isEmpty())
        return {DISP_CHANGE_FAILED, {}};
    // The compositor's answer alone is not trusted: what it reports afterwards decides.
    state_ = config_->currentState();
    // A failed read after the switch also counts as failure.
    const bool switched = state_ && showsSwitch(*state_, plan.switched);
    if (!switched)
        qCWarning(lcDisplay, "Mutter does not report %dx%d after the switch", width, height);
    return {switched ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED, {}};
}
