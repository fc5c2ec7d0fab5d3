#pragma once

#include "platform/DisplayModes.h"
#include "platform/linux/WaylandOutputs.h"

#include <utility>

// What switching an output to a size asks of its compositor.
struct OutputModeChoice {
    enum class Kind {
        Refused,   // the output does not offer that size
        Unchanged, // it shows that mode already
        Listed,    // one of the modes it lists
        Custom,    // a size of our own, for an output that takes any size
    };
    Kind kind = Kind::Refused;
    OutputMode mode;
};

// The mode of that size nearest to wantedMilliHz (0: the current rate). An output that lists no modes, or
// only the one it shows and does not prefer it (how wlroots lists a virtual output), takes the size as it is.
OutputModeChoice chooseOutputMode(const WaylandOutput& output, int width, int height, int wantedMilliHz);

// The size a request asks for; a side it leaves out stays as the output shows it now.
std::pair<int, int> requestedSize(const DisplayModeRequest& request, const OutputMode& current);
// The rate a request asks for in millihertz; 0 when it names none.
int requestedMilliHz(const DisplayModeRequest& request);
// The request that brings an output back to this mode, its rate included where it is known.
DisplayModeRequest requestFor(const OutputMode& mode);
