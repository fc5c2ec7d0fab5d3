/*
 * Chooses the mode an output switches to for a requested size, and converts between display-mode
 * requests and output modes. An output that takes any size gets a custom mode, or stays unchanged
 * when it already shows that size. Any other output gets the listed mode of exactly that size
 * whose rate is nearest the wanted one.
 */
#include "platform/linux/OutputModeChoice.h"

#include <cstdlib>

namespace {

// This is true for an output that lists no modes. It is also true for one that lists a single
// unpreferred mode equal to the mode it currently shows.
bool takesAnySize(const WaylandOutput& output) {
    if (output.modes.empty())
        return true;
    return output.modes.size() == 1 && !output.modes.front().preferred && output.current &&
           sameMode(output.modes.front(), *output.current);
}

bool showsSize(const WaylandOutput& output, int width, int height) {
    return output.current && output.current->width == width && output.current->height == height;
}

} // namespace

OutputModeChoice chooseOutputMode(const WaylandOutput& output, int width, int height, int wantedMilliHz) {
    using Kind = OutputModeChoice::Kind;
    if (width <= 0 || height <= 0)
        return {};
    if (takesAnySize(output)) {
        if (showsSize(output, width, height))
            return {Kind::Unchanged, *output.current};
        return {Kind::Custom, {width, height, 0, false, {}}};
    }
    // The rate used is the requested one, else the current rate, else 0. For example, with a
    // current rate of 60000 and listed rates of 59940 and 60000, the 60000 mode is picked. Because
    // the comparison is strict, a tie keeps the mode listed first.
    const int wanted = wantedMilliHz > 0 ? wantedMilliHz
                       : output.current  ? output.current->refreshMilliHz
                                         : 0;
    const OutputMode* best = nullptr;
    for (const OutputMode& mode : output.modes) {
        if (mode.width != width || mode.height != height)
            continue;
        if (!best || std::abs(mode.refreshMilliHz - wanted) < std::abs(best->refreshMilliHz - wanted))
            best = &mode;
    }
    // When no listed mode has that size, the default choice is Refused.
    if (!best)
        return {};
    if (output.current && sameMode(*best, *output.current))
        return {Kind::Unchanged, *best};
    return {Kind::Listed, *best};
}

std::pair<int, int> requestedSize(const DisplayModeRequest& request, const OutputMode& current) {
    using namespace display;
    return {(request.dmFields & DM_PELSWIDTH) ? int(request.dmPelsWidth) : current.width,
            (request.dmFields & DM_PELSHEIGHT) ? int(request.dmPelsHeight) : current.height};
}

int requestedMilliHz(const DisplayModeRequest& request) {
    if (!(request.dmFields & display::DM_DISPLAYFREQUENCY))
        return 0;
    // The exact millihertz value is used when present. Otherwise whole hertz are scaled, so 60
    // becomes 60000.
    return request.refreshMilliHz != 0 ? int(request.refreshMilliHz) : int(request.dmDisplayFrequency * 1000);
}

DisplayModeRequest requestFor(const OutputMode& mode) {
    using namespace display;
    DisplayModeRequest request;
    request.dmSize = devModeSize;
    request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    request.dmPelsWidth = uint32_t(mode.width);
    request.dmPelsHeight = uint32_t(mode.height);
    if (mode.refreshMilliHz > 0) {
        request.dmFields |= DM_DISPLAYFREQUENCY;
        // The rate is rounded to the nearest hertz: 59940 gives (59940+500)/1000 = 60.
        request.dmDisplayFrequency = uint32_t((mode.refreshMilliHz + 500) / 1000);
        request.refreshMilliHz = uint32_t(mode.refreshMilliHz);
    }
    return request;
}
