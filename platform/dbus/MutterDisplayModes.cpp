#include "platform/dbus/MutterDisplayModes.h"

#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterLayout.h"
#include "platform/linux/OutputModeChoice.h"

using namespace display;

MutterDisplayModes::MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config,
                                       std::shared_ptr<DisplayModes> others)
    : config_(std::move(config)), others_(std::move(others)) {}

DisplayChangeResult MutterDisplayModes::change(const DisplayModeRequest& request, uint32_t flags) {
    const std::optional<MutterState> state = config_->currentState();
    const std::optional<OutputMode> current = state ? primaryMode(*state) : std::nullopt;
    if (!current) {
        if (others_)
            return others_->change(request, flags);
        return {DISP_CHANGE_FAILED, {}, true};
    }
    const auto [width, height] = requestedSize(request, *current);
    const MutterSwitchPlan plan = planMutterSwitch(*state, width, height, requestedMilliHz(request));
    switch (plan.kind) {
    case MutterSwitchPlan::Kind::Refused:
        return {DISP_CHANGE_BADMODE, {}};
    case MutterSwitchPlan::Kind::Unchanged:
        return {};
    case MutterSwitchPlan::Kind::Apply:
        break;
    }
    if (!config_->applyTemporarily(*state, plan.layout).isEmpty())
        return {DISP_CHANGE_FAILED, {}};
    // The compositor's answer alone is not trusted: what it reports afterwards decides.
    const std::optional<MutterState> after = config_->currentState();
    return {after && showsSwitch(*after, plan.switched) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED, {}};
}

std::optional<OutputMode> MutterDisplayModes::primaryModeNow() const {
    const std::optional<MutterState> state = config_->currentState();
    return state ? primaryMode(*state) : std::nullopt;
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

void addMutterDisplayModes(OsServices& os, const QDBusConnection& bus) {
    if (!underWayland(os.session))
        return;
    auto config = std::make_shared<MutterDisplayConfig>(bus);
    if (config->present())
        os.displayModes = std::make_shared<MutterDisplayModes>(std::move(config), std::move(os.displayModes));
}
