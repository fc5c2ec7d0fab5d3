#include "platform/dbus/MutterDisplayModes.h"

#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterLayout.h"
#include "platform/linux/OutputModeChoice.h"

using namespace display;

MutterDisplayModes::MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config,
                                       std::shared_ptr<DisplayModes> behind)
    : RouteDisplayModes(std::move(behind)), config_(std::move(config)) {}

void MutterDisplayModes::readRoute() {
    state_ = config_->currentState();
}

std::optional<OutputMode> MutterDisplayModes::primaryMode() const {
    return state_ ? ::primaryMode(*state_) : std::nullopt;
}

DisplayChangeResult MutterDisplayModes::change(const DisplayModeRequest& request, uint32_t flags) {
    readOnce();
    const std::optional<OutputMode> current = primaryMode();
    if (!current) {
        if (behind_)
            return behind_->change(request, flags);
        return {DISP_CHANGE_FAILED, {}, true};
    }
    const MutterState before = *state_; // the reading back replaces it
    const auto [width, height] = requestedSize(request, *current);
    const MutterSwitchPlan plan = planMutterSwitch(before, width, height, requestedMilliHz(request));
    switch (plan.kind) {
    case MutterSwitchPlan::Kind::Refused:
        return {DISP_CHANGE_BADMODE, {}};
    case MutterSwitchPlan::Kind::Unchanged:
        return {};
    case MutterSwitchPlan::Kind::Apply:
        break;
    }
    if (!config_->applyTemporarily(before, plan.layout).isEmpty())
        return {DISP_CHANGE_FAILED, {}};
    // The compositor's answer alone is not trusted: what it reports afterwards decides.
    state_ = config_->currentState();
    return {state_ && showsSwitch(*state_, plan.switched) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED, {}};
}
