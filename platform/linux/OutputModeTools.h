#pragma once

#include "platform/linux/DisplayRoute.h"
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

// The program of a route that goes through one; nullptr for the others.
const OutputModeTool* outputModeTool(DisplayRoute route);
