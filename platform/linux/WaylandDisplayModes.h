#pragma once

#include "platform/DisplayModes.h"
#include "platform/linux/OutputModeTools.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// One reading of the outputs through the desktop's configuration program: nullopt when the program is
// missing, fails, has not answered by the deadline (it is killed then) or lists no output switched on.
std::optional<std::vector<WaylandOutput>> readOutputs(const OutputModeTool& tool,
                                                      std::chrono::milliseconds deadline);

// The primary output's mode on a Wayland compositor, through the running desktop's configuration program
// (OutputModeTools.h). One reading serves until the next read(): a window's load and its switches, each
// switch reading back once to see the new mode. A program that fails or hangs leaves no route: a switch then
// answers that the desktop keeps the mode to itself, and the size and mode come from `others` (the program's
// X server, where it has one).
class WaylandDisplayModes : public DisplayModes {
public:
    static constexpr std::chrono::milliseconds defaultDeadline{3000};

    WaylandDisplayModes(const OutputModeTool& tool, std::shared_ptr<DisplayModes> others,
                        std::chrono::milliseconds deadline = defaultDeadline);

    void read() override;
    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override;
    bool currentSize(int& width, int& height) override;
    bool currentMode(DisplayModeRequest& mode) override;

private:
    // The primary output of the reading, taken first where there is none yet; nullptr without a route.
    const WaylandOutput* primary();

    const OutputModeTool& tool_;
    std::shared_ptr<DisplayModes> others_;
    std::chrono::milliseconds deadline_;
    bool read_ = false;
    std::optional<std::vector<WaylandOutput>> outputs_;
};
