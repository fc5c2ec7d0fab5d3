#pragma once

#include "platform/DisplayModes.h"
#include "platform/dbus/MutterState.h"
#include "platform/linux/WaylandOutputs.h"

#include <memory>
#include <optional>

class MutterDisplayConfig;

// The display modes of a GNOME Wayland desktop, through Mutter's display configuration: a switch is applied
// temporarily (never saved as the user's setting) and counts only when the compositor then reports the new
// mode. One reading of Mutter's state serves until the next read(), a switch reading back once. While Mutter
// does not answer, every request goes to the display modes it stands in front of.
class MutterDisplayModes : public DisplayModes {
public:
    MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config, std::shared_ptr<DisplayModes> others);

    void read() override;
    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override;
    bool currentSize(int& width, int& height) override;
    bool currentMode(DisplayModeRequest& mode) override;

private:
    // The reading, taken first where there is none yet; nullptr while Mutter does not answer.
    const MutterState* state();
    // The primary monitor's mode in the reading.
    std::optional<OutputMode> primaryModeNow();

    std::shared_ptr<MutterDisplayConfig> config_;
    std::shared_ptr<DisplayModes> others_;
    bool read_ = false;
    std::optional<MutterState> state_;
};
