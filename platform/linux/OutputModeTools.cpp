#include "platform/linux/OutputModeTools.h"

#include "platform/linux/KscreenDoctorOutputs.h"

#include <algorithm>
#include <cstdio>

namespace {

// "800x600", or "800x600@60.317Hz" with a rate; both programs read this form.
std::string modeText(const OutputMode& mode) {
    char text[64];
    if (mode.refreshMilliHz > 0)
        std::snprintf(text, sizeof text, "%dx%d@%d.%03dHz", mode.width, mode.height,
                      mode.refreshMilliHz / 1000, mode.refreshMilliHz % 1000);
    else
        std::snprintf(text, sizeof text, "%dx%d", mode.width, mode.height);
    return text;
}

std::vector<std::string> wlrRandrSwitch(const std::string& output, const OutputModeChoice& choice) {
    const bool custom = choice.kind == OutputModeChoice::Kind::Custom;
    return {"wlr-randr", "--output", output, custom ? "--custom-mode" : "--mode", modeText(choice.mode)};
}

// swaymsg joins its arguments into one command that sway parses again, so only a plain output name is
// passed on: never one that could end the command or start another. "--" keeps swaymsg from reading the
// command's own options ("--custom") as its own.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

std::vector<std::string> swaySwitch(const std::string& output, const OutputModeChoice& choice) {
    if (!plainName(output))
        return {};
    if (choice.kind == OutputModeChoice::Kind::Custom)
        return {"swaymsg", "--", "output", output, "mode", "--custom", modeText(choice.mode)};
    return {"swaymsg", "--", "output", output, "mode", modeText(choice.mode)};
}

// kscreen-doctor takes no size of its own, only a mode the output lists; its one argument needs no quoting.
std::vector<std::string> kscreenDoctorSwitch(const std::string& output, const OutputModeChoice& choice) {
    if (choice.kind != OutputModeChoice::Kind::Listed || output.empty() || choice.mode.id.empty())
        return {};
    return {"kscreen-doctor", "output." + output + ".mode." + choice.mode.id};
}

} // namespace

const OutputModeTool* outputModeTool(DisplayRoute route) {
    static const OutputModeTool wlrRandr{{"wlr-randr"}, parseWlrRandrOutputs, wlrRandrSwitch};
    static const OutputModeTool sway{{"swaymsg", "-p", "-t", "get_outputs"}, parseSwayOutputs, swaySwitch};
    static const OutputModeTool kscreenDoctor{
        {"kscreen-doctor", "-j"}, parseKscreenDoctorOutputs, kscreenDoctorSwitch};
    switch (route) {
    case DisplayRoute::WlrRandr:
        return &wlrRandr;
    case DisplayRoute::Swaymsg:
        return &sway;
    case DisplayRoute::KscreenDoctor:
        return &kscreenDoctor;
    case DisplayRoute::None:
    case DisplayRoute::Mutter:
        break;
    }
    return nullptr;
}
