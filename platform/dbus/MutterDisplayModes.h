#pragma once

#include "platform/dbus/MutterState.h"
#include "platform/linux/RouteDisplayModes.h"

#include <memory>
#include <optional>

class MutterDisplayConfig;

// The display modes of a GNOME Wayland desktop, through Mutter's display configuration: a switch is applied
// temporarily (never saved as the user's setting) and counts only when the compositor then reports the new
// mode, read back once. While Mutter does not answer, every request goes to the display modes behind.
class MutterDisplayModes : public RouteDisplayModes {
public:
    MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config, std::shared_ptr<DisplayModes> behind);

    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override;

private:
    void readRoute() override;
    std::optional<OutputMode> primaryMode() const override;

    std::shared_ptr<MutterDisplayConfig> config_;
    std::optional<MutterState> state_;
};
