#pragma once

#include "platform/linux/OutputModeTools.h"
#include "platform/linux/RouteDisplayModes.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// One reading of the outputs through the desktop's configuration program: nullopt when the program is
// missing, fails, has not answered by the deadline (it is killed then) or lists no output switched on.
std::optional<std::vector<WaylandOutput>> readOutputs(const OutputModeTool& tool,
                                                      std::chrono::milliseconds deadline);

// The primary output's mode on a Wayland compositor, through the running desktop's configuration program
// (OutputModeTools.h). Each switch reads back once to see the new mode. A program that fails or hangs leaves
// no route until the next reading: a switch then answers that the desktop keeps the mode to itself.
class WaylandDisplayModes : public RouteDisplayModes {
public:
    static constexpr std::chrono::milliseconds defaultDeadline{3000};

    WaylandDisplayModes(const OutputModeTool& tool, std::shared_ptr<DisplayModes> behind,
                        std::chrono::milliseconds deadline = defaultDeadline);

    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override;

private:
    void readRoute() override;
    std::optional<OutputMode> primaryMode() const override;

    const OutputModeTool& tool_;
    std::chrono::milliseconds deadline_;
    std::optional<std::vector<WaylandOutput>> outputs_;
};
