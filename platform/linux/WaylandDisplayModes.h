#pragma once

#include "platform/DisplayModes.h"

#include <chrono>
#include <optional>

// The primary output's mode on a Wayland compositor, through its configuration programs (OutputModeTools.h).
// Every call asks again: the user may change the mode in between in the desktop's own settings.
class WaylandDisplayModes {
public:
    explicit WaylandDisplayModes(std::chrono::milliseconds timeout = std::chrono::seconds(3))
        : timeout_(timeout) {}

    // nullopt when no program answers with a lit output: the desktop keeps the mode to itself. A switch
    // counts as done only when the compositor then lists the new size.
    std::optional<DisplayChangeResult> change(const DisplayModeRequest& request) const;
    std::optional<DisplayModeRequest> currentMode() const;

private:
    std::chrono::milliseconds timeout_;
};
