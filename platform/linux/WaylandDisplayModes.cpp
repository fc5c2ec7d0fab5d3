/*
 * Switches the primary Wayland output's mode through the desktop's configuration program. A
 * listing is run and parsed into outputs_ and the primary output is picked. A mode is chosen for
 * the request and the switch program is run. Then the listing is read again, and it alone decides
 * success. A reading that fails or has no primary output leaves outputs_ without a route, and
 * change then answers with noRoute.
 */
#include "platform/linux/WaylandDisplayModes.h"

#include "platform/CommandLine.h"
#include "platform/Logging.h"
#include "platform/linux/ProgramOutput.h"

using namespace display;

namespace {

bool showsSize(const std::vector<WaylandOutput>& outputs, const std::string& name, int width, int height) {
    // The first output with the name decides. The refresh rate is not compared.
    for (const WaylandOutput& output : outputs)
        if (output.name == name)
            return output.enabled && output.current && output.current->width == width &&
                   output.current->height == height;
    return false;
}

DisplayChangeResult noRoute() {
    // The third member is true only here. change returns this whenever no usable reading of the
    // outputs exists.
    return {DISP_CHANGE_FAILED, {}, true};
}

// Why a program's answer cannot be used.
std::string failure(const ProgramOutput& run, std::chrono::milliseconds deadline) {
    // Checked in this order: a program that never started, one cut off at the deadline, then one
    // that ended with a nonzero code, e.g. "exit code 1".
    if (!run.started)
        return std::string("cannot start: ") + errnoText(run.startError);
    if (!run.finished)
        return "no answer within " + std::to_string(deadline.count()) + " ms";
    return "exit code " + std::to_string(run.exitCode);
}

} // namespace

std::optional<std::vector<WaylandOutput>> readOutputs(const OutputModeTool& tool,
                                                      std::chrono::milliseconds deadline) {
    const ProgramOutput listing = runProgram(tool.listArgv, deadline);
    const std::string command = joinCommandLine(tool.listArgv);
    // Any failure is logged with the full command line and gives no reading.
    if (!listing.succeeded()) {
        qCWarning(lcDisplay, "%s: %s", command.c_str(), failure(listing, deadline).c_str());
        return std::nullopt;
    }
    std::vector<WaylandOutput> outputs = tool.parse(listing.text);
    // A listing without a lit output that has a mode counts as no reading, so a returned list
    // always has a primary output.
    const WaylandOutput* primary = primaryOutput(outputs);
    if (!primary) {
        qCWarning(lcDisplay, "%s: none of its %zu outputs is switched on with a mode", command.c_str(),
                  outputs.size());
        return std::nullopt;
    }
    qCDebug(lcDisplay, "%s: output %s shows %dx%d", command.c_str(), primary->name.c_str(),
            primary->current ? primary->current->width : 0, primary->current ? primary->current->height : 0);
    return outputs;
}

// behind goes to the base class; the tool is held by reference, so it must outlive this object.
WaylandDisplayModes::WaylandDisplayModes(const OutputModeTool& tool, std::shared_ptr<DisplayModes> behind,
                                         std::chrono::milliseconds deadline)
    : RouteDisplayModes(std::move(behind)), tool_(tool), deadline_(deadline) {}

void WaylandDisplayModes::readRoute() {
    // Each call replaces the reading, a failed one included.
    outputs_ = readOutputs(tool_, deadline_);
}

std::optional<OutputMode> WaylandDisplayModes::primaryMode() const {
    const WaylandOutput* primary = outputs_ ? primaryOutput(*outputs_) : nullptr;
    // nullopt when there is no reading.
    return primary ? primary->current : std::nullopt;
}

DisplayChangeResult WaylandDisplayModes::change(const DisplayModeRequest& request, uint32_t) {
    readOnce();
    const WaylandOutput* shown = outputs_ ? primaryOutput(*outputs_) : nullptr;
    // Without a reading nothing is run, and noRoute is returned.
    if (!shown) {
        qCWarning(lcDisplay, "no reading of the outputs: the switch is left to the desktop's settings");
        return noRoute();
    }
    const WaylandOutput output = *shown; // the reading back replaces the list
    // current is always set here, because primaryOutput passes over outputs that have no current
    // mode.
    const auto [width, height] = requestedSize(request, *output.current);
    const OutputModeChoice choice = chooseOutputMode(output, width, height, requestedMilliHz(request));
    switch (choice.kind) {
    // Refused fails with BADMODE and Unchanged succeeds, both without running any program; only
    // Listed and Custom go on to a switch.
    case OutputModeChoice::Kind::Refused:
        qCWarning(lcDisplay, "output %s lists no mode of %dx%d", output.name.c_str(), width, height);
        return {DISP_CHANGE_BADMODE, {}};
    case OutputModeChoice::Kind::Unchanged:
        return {};
    case OutputModeChoice::Kind::Listed:
    case OutputModeChoice::Kind::Custom:
        break;
    }
    const std::vector<std::string> argv = tool_.switchArgv(output.name, choice);
    // An empty argv means the tool cannot express this switch for this output name.
    if (argv.empty()) {
        qCWarning(lcDisplay, "output %s cannot be named to %s", output.name.c_str(),
                  tool_.listArgv.front().c_str());
        return {DISP_CHANGE_FAILED, {}};
    }
    // What the program answers is not trusted either way: the listing afterwards decides. A program that
    // hangs leaves the mode unknown, and so no route.
    const ProgramOutput run = runProgram(argv, deadline_);
    if (!run.succeeded())
        qCWarning(lcDisplay, "%s: %s", joinCommandLine(argv).c_str(), failure(run, deadline_).c_str());
    // A program that finished, even with a failure, is read back. One that was cut off leaves
    // outputs_ empty, so no route.
    outputs_ = run.finished ? readOutputs(tool_, deadline_) : std::nullopt;
    if (!outputs_)
        return noRoute();
    // Success is judged by width and height alone, at whatever rate the output shows.
    const bool switched = showsSize(*outputs_, output.name, width, height);
    if (!switched)
        qCWarning(lcDisplay, "output %s does not show %dx%d after %s", output.name.c_str(), width, height,
                  joinCommandLine(argv).c_str());
    return {switched ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED, {}};
}
