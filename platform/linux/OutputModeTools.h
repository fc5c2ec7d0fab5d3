#pragma once

#include "platform/linux/OutputModeChoice.h"

#include <string>
#include <vector>

// A compositor's display-configuration program: how it lists the outputs and how it switches one.
struct OutputModeTool {
    std::vector<std::string> listArgv;
    std::vector<WaylandOutput> (*parse)(const std::string& text);
    // Empty when the output cannot be named to this program.
    std::vector<std::string> (*switchArgv)(const std::string& output, const OutputModeChoice& choice);
};

// In the order they are asked: wlroots' generic wlr-randr, then sway's own IPC, which also sees the virtual
// outputs that sway before 1.9 lists to wlr-randr as switched off, then KDE's kscreen-doctor (KWin offers no
// wlroots interface, so wlr-randr fails there at once).
const std::vector<OutputModeTool>& outputModeTools();
