#include "platform/linux/WaylandDisplayModes.h"

#include "platform/linux/OutputModeTools.h"
#include "platform/linux/ProgramOutput.h"

namespace {

using namespace display;

struct Reading {
    const OutputModeTool* tool = nullptr;
    std::vector<WaylandOutput> outputs;
};

std::optional<Reading> readOutputs(const OutputModeTool& tool, std::chrono::milliseconds timeout) {
    const ProgramOutput listing = runProgram(tool.listArgv, timeout);
    if (!listing.succeeded())
        return std::nullopt;
    return Reading{&tool, tool.parse(listing.text)};
}

// The first program that answers with a lit output.
std::optional<Reading> readAnyTool(std::chrono::milliseconds timeout) {
    for (const OutputModeTool& tool : outputModeTools())
        if (std::optional<Reading> reading = readOutputs(tool, timeout);
            reading && primaryOutput(reading->outputs))
            return reading;
    return std::nullopt;
}

bool showsSize(const std::vector<WaylandOutput>& outputs, const std::string& name, int width, int height) {
    for (const WaylandOutput& output : outputs)
        if (output.name == name)
            return output.enabled && output.current && output.current->width == width &&
                   output.current->height == height;
    return false;
}

} // namespace

std::optional<DisplayChangeResult> WaylandDisplayModes::change(const DisplayModeRequest& request) const {
    const std::optional<Reading> reading = readAnyTool(timeout_);
    if (!reading)
        return std::nullopt;
    const WaylandOutput& primary = *primaryOutput(reading->outputs);
    const auto [width, height] = requestedSize(request, *primary.current);
    const OutputModeChoice choice = chooseOutputMode(primary, width, height, requestedMilliHz(request));
    switch (choice.kind) {
    case OutputModeChoice::Kind::Refused:
        return DisplayChangeResult{DISP_CHANGE_BADMODE, {}};
    case OutputModeChoice::Kind::Unchanged:
        return DisplayChangeResult{};
    case OutputModeChoice::Kind::Listed:
    case OutputModeChoice::Kind::Custom:
        break;
    }
    const std::vector<std::string> argv = reading->tool->switchArgv(primary.name, choice);
    if (argv.empty())
        return DisplayChangeResult{DISP_CHANGE_FAILED, {}};
    // What the program answers is not trusted either way: the listing afterwards decides.
    runProgram(argv, timeout_);
    const std::optional<Reading> after = readOutputs(*reading->tool, timeout_);
    const bool switched = after && showsSize(after->outputs, primary.name, width, height);
    return DisplayChangeResult{switched ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED, {}};
}

std::optional<DisplayModeRequest> WaylandDisplayModes::currentMode() const {
    const std::optional<Reading> reading = readAnyTool(timeout_);
    if (!reading)
        return std::nullopt;
    return requestFor(*primaryOutput(reading->outputs)->current);
}
