#include "platform/linux/WaylandOutputs.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        result.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return result;
}

size_t indentOf(std::string_view line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void skipBlanks(std::string_view& text) {
    text.remove_prefix(std::min(text.size(), indentOf(text)));
}

bool skip(std::string_view& text, std::string_view word) {
    if (!startsWith(text, word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

template <typename Number> bool readNumber(std::string_view& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return false;
    text.remove_prefix(size_t(end - text.data()));
    return true;
}

// "1920x1080 px, 60.000000 Hz" (wlr-randr) or "1920x1080 @ 60.000 Hz" (swaymsg); the rate may be left
// out. Leaves in text whatever follows the mode.
std::optional<OutputMode> readMode(std::string_view& text) {
    OutputMode mode;
    if (!readNumber(text, mode.width) || !skip(text, "x") || !readNumber(text, mode.height))
        return std::nullopt;
    skipBlanks(text);
    skip(text, "px");
    skipBlanks(text);
    if (!skip(text, ",") && !skip(text, "@"))
        return mode;
    skipBlanks(text);
    double hertz = 0;
    if (readNumber(text, hertz)) {
        mode.refreshMilliHz = int(std::lround(hertz * 1000));
        skipBlanks(text);
        skip(text, "Hz");
    }
    return mode;
}

// "0,0"
void readPosition(std::string_view text, WaylandOutput& output) {
    skipBlanks(text);
    int x = 0, y = 0;
    if (readNumber(text, x) && skip(text, ",") && readNumber(text, y)) {
        output.x = x;
        output.y = y;
    }
}

std::string firstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

} // namespace

bool sameMode(const OutputMode& a, const OutputMode& b) {
    return a.width == b.width && a.height == b.height && a.refreshMilliHz == b.refreshMilliHz;
}

// An output starts at the margin with its name; its facts are indented by two, its modes by four under
// "Modes:", each flagged "(preferred, current)" as it is.
std::vector<WaylandOutput> parseWlrRandrOutputs(const std::string& text) {
    std::vector<WaylandOutput> outputs;
    bool inModes = false;
    for (std::string_view line : lines(text)) {
        const size_t indent = indentOf(line);
        if (indent == line.size())
            continue;
        if (indent == 0) {
            outputs.push_back({});
            outputs.back().name = firstWord(line);
            inModes = false;
            continue;
        }
        if (outputs.empty())
            continue;
        WaylandOutput& output = outputs.back();
        line.remove_prefix(indent);
        if (inModes && indent > 2) {
            if (std::optional<OutputMode> mode = readMode(line)) {
                const std::string_view flags = line;
                mode->preferred = flags.find("preferred") != std::string_view::npos;
                output.modes.push_back(*mode);
                if (flags.find("current") != std::string_view::npos)
                    output.current = *mode;
            }
            continue;
        }
        inModes = line == "Modes:";
        if (skip(line, "Enabled:")) {
            skipBlanks(line);
            output.enabled = line == "yes";
        } else if (skip(line, "Position:")) {
            readPosition(line, output);
        }
    }
    return outputs;
}

// "Output NAME 'make model serial'", then " (inactive)" for an output that is off; its current mode and
// position indented by two, and its modes under "Available modes:".
std::vector<WaylandOutput> parseSwayOutputs(const std::string& text) {
    std::vector<WaylandOutput> outputs;
    bool inModes = false;
    for (std::string_view line : lines(text)) {
        const size_t indent = indentOf(line);
        if (indent == line.size())
            continue;
        if (indent == 0) {
            inModes = false;
            if (!skip(line, "Output "))
                continue;
            outputs.push_back({});
            outputs.back().name = firstWord(line);
            const size_t quoteEnd = line.rfind('\'');
            const std::string_view state =
                quoteEnd == std::string_view::npos ? line : line.substr(quoteEnd + 1);
            outputs.back().enabled = state.find("(inactive)") == std::string_view::npos;
            continue;
        }
        if (outputs.empty())
            continue;
        WaylandOutput& output = outputs.back();
        line.remove_prefix(indent);
        if (inModes && indent > 2) {
            if (std::optional<OutputMode> mode = readMode(line))
                output.modes.push_back(*mode);
            continue;
        }
        inModes = line == "Available modes:";
        if (skip(line, "Current mode:")) {
            skipBlanks(line);
            output.current = readMode(line);
        } else if (skip(line, "Position:")) {
            readPosition(line, output);
        }
    }
    return outputs;
}

const WaylandOutput* primaryOutput(const std::vector<WaylandOutput>& outputs) {
    const WaylandOutput* atOrigin = nullptr;
    const WaylandOutput* firstLit = nullptr;
    for (const WaylandOutput& output : outputs) {
        if (!output.enabled || !output.current || output.current->width <= 0 || output.current->height <= 0)
            continue;
        if (output.primary)
            return &output;
        if (output.x == 0 && output.y == 0 && !atOrigin)
            atOrigin = &output;
        if (!firstLit)
            firstLit = &output;
    }
    return atOrigin ? atOrigin : firstLit;
}
