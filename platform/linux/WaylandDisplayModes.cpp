#include "platform/linux/WaylandDisplayModes.h"

#include "platform/linux/ProgramOutput.h"

using namespace display;

namespace {

bool showsSize(const std::vector<WaylandOutput>& outputs, const std::string& name, int width, int height) {
    for (const WaylandOutput& output : outputs)
        if (output.name == name)
            return output.enabled && output.current && output.current->width == width &&
                   output.current->height == height;
    return false;
}

DisplayChangeResult noRoute() {
    return {DISP_CHANGE_FAILED, {}, true};
}

} // namespace

std::optional<std::vector<WaylandOutput>> readOutputs(const OutputModeTool& tool,
                                                      std::chrono::milliseconds deadline) {
    const ProgramOutput listing = runProgram(tool.listArgv, deadline);
    if (!listing.succeeded())
        return std::nullopt;
    std::vector<WaylandOutput> outputs = tool.parse(listing.text);
    if (!primaryOutput(outputs))
        return std::nullopt;
    return outputs;
}

WaylandDisplayModes::WaylandDisplayModes(const OutputModeTool& tool, std::shared_ptr<DisplayModes> others,
                                         std::chrono::milliseconds deadline)
    : tool_(tool), others_(std::move(others)), deadline_(deadline) {}

void WaylandDisplayModes::read() {
    outputs_ = readOutputs(tool_, deadline_);
    read_ = true;
    if (others_)
        others_->read();
}

const WaylandOutput* WaylandDisplayModes::primary() {
    if (!read_)
        read();
    return outputs_ ? primaryOutput(*outputs_) : nullptr;
}

DisplayChangeResult WaylandDisplayModes::change(const DisplayModeRequest& request, uint32_t) {
    const WaylandOutput* shown = primary();
    if (!shown)
        return noRoute();
    const WaylandOutput output = *shown; // the reading back replaces the list
    const auto [width, height] = requestedSize(request, *output.current);
    const OutputModeChoice choice = chooseOutputMode(output, width, height, requestedMilliHz(request));
    switch (choice.kind) {
    case OutputModeChoice::Kind::Refused:
        return {DISP_CHANGE_BADMODE, {}};
    case OutputModeChoice::Kind::Unchanged:
        return {};
    case OutputModeChoice::Kind::Listed:
    case OutputModeChoice::Kind::Custom:
        break;
    }
    const std::vector<std::string> argv = tool_.switchArgv(output.name, choice);
    if (argv.empty())
        return {DISP_CHANGE_FAILED, {}};
    // What the program answers is not trusted either way: the listing afterwards decides. A program that
    // hangs leaves the mode unknown, and so no route.
    const bool finished = runProgram(argv, deadline_).finished;
    outputs_ = finished ? readOutputs(tool_, deadline_) : std::nullopt;
    if (!outputs_)
        return noRoute();
    return {showsSize(*outputs_, output.name, width, height) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED,
            {}};
}

bool WaylandDisplayModes::currentMode(DisplayModeRequest& mode) {
    if (const WaylandOutput* output = primary()) {
        mode = requestFor(*output->current);
        return true;
    }
    return others_ && others_->currentMode(mode);
}

bool WaylandDisplayModes::currentSize(int& width, int& height) {
    if (const WaylandOutput* output = primary()) {
        width = output->current->width;
        height = output->current->height;
        return true;
    }
    return others_ && others_->currentSize(width, height);
}
