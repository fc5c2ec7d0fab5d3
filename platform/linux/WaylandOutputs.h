#pragma once

#include <optional>
#include <string>
#include <vector>

// A Wayland compositor's outputs as its configuration programs list them.
struct OutputMode {
    int width = 0;
    int height = 0;
    int refreshMilliHz = 0; // 0: not stated
    bool preferred = false;
    std::string id; // how the program names the mode in a switch, where it has a name of its own
};

struct WaylandOutput {
    std::string name;
    bool enabled = false;
    int x = 0;
    int y = 0;
    bool primary = false; // the desktop marks it as its primary output
    std::optional<OutputMode> current;
    std::vector<OutputMode> modes; // as listed; none for an output that takes any size (a virtual one)
};

bool sameMode(const OutputMode& a, const OutputMode& b);

// The listing of `wlr-randr` (0.2 and later) run without arguments.
std::vector<WaylandOutput> parseWlrRandrOutputs(const std::string& text);
// The listing of `swaymsg -p -t get_outputs`.
std::vector<WaylandOutput> parseSwayOutputs(const std::string& text);

// The output a switch applies to: the lit one the desktop marks primary, else the lit one at the origin,
// else the first lit one; nullptr when none is lit.
const WaylandOutput* primaryOutput(const std::vector<WaylandOutput>& outputs);
