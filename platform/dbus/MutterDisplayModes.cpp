#include "platform/dbus/MutterDisplayModes.h"

#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterLayout.h"
#include "platform/linux/OutputModeChoice.h"

using namespace display;

MutterDisplayModes::MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config,
                                       std::shared_ptr<DisplayModes> others)
    : config_(std::move(config)), others_(std::move(others)) {}

void MutterDisplayModes::read() {
    state_ = config_->currentState();
    read_ = true;
    if (others_)
        others_->read();
}

const MutterState* MutterDisplayModes::state() {
    if (!read_)
        read();
    return state_ ? &*state_ : nullptr;
}

DisplayChangeResult MutterDisplayModes::change(const DisplayModeRequest& request, uint32_t flags) {
    const std::optional<OutputMode> current = primaryModeNow();
    if (!current) {
        if (others_)
            return others_->change(request, flags);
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

std::optional<OutputMode> MutterDisplayModes::primaryModeNow() {
    const MutterState* now = state();
    return now ? primaryMode(*now) : std::nullopt;
}

bool MutterDisplayModes::currentMode(DisplayModeRequest& mode) {
    if (const std::optional<OutputMode> current = primaryModeNow()) {
        mode = requestFor(*current);
        return true;
    }
    return others_ && others_->currentMode(mode);
}

bool MutterDisplayModes::currentSize(int& width, int& height) {
    if (const std::optional<OutputMode> current = primaryModeNow()) {
        width = current->width;
        height = current->height;
        return true;
    }
    return others_ && others_->currentSize(width, height);
}
