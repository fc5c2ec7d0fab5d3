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

// What sets one program's listing apart; the walk over outputs, their facts and their modes is shared.
struct ListingDialect {
    // Starts an output from a line at the margin; false for a margin line that names none.
    bool (*readHeading)(std::string_view line, WaylandOutput& output);
    // A fact of the output's own, indented by two ("Position:" is read for every listing).
    void (*readFact)(std::string_view fact, WaylandOutput& output);
    std::string_view modesHeading; // the fact under which the modes follow, indented by four
};

// The outputs of a listing in the dialect given; a mode may be flagged "(preferred, current)" after it.
std::vector<WaylandOutput> walkListing(const std::string& text, const ListingDialect& dialect) {
    std::vector<WaylandOutput> outputs;
    bool inModes = false;
    for (std::string_view line : lines(text)) {
        const size_t indent = indentOf(line);
        if (indent == line.size())
            continue;
        if (indent == 0) {
            inModes = false;
            WaylandOutput output;
            if (dialect.readHeading(line, output))
                outputs.push_back(std::move(output));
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
        inModes = line == dialect.modesHeading;
        if (skip(line, "Position:"))
            readPosition(line, output);
        else
            dialect.readFact(line, output);
    }
    return outputs;
}

// wlr-randr: an output starts at the margin with its name; its facts are indented by two, its modes by four
// under "Modes:", each flagged "(preferred, current)" as it is.
bool wlrRandrHeading(std::string_view line, WaylandOutput& output) {
    output.name = firstWord(line);
    return true;
}
void wlrRandrFact(std::string_view fact, WaylandOutput& output) {
    if (skip(fact, "Enabled:")) {
        skipBlanks(fact);
        output.enabled = fact == "yes";
    }
}
constexpr ListingDialect wlrRandr{wlrRandrHeading, wlrRandrFact, "Modes:"};

// swaymsg: "Output NAME 'make model serial'", then " (inactive)" for an output that is off; its current mode
// and position indented by two, and its modes under "Available modes:".
bool swayHeading(std::string_view line, WaylandOutput& output) {
    if (!skip(line, "Output "))
        return false;
    output.name = firstWord(line);
    const size_t quoteEnd = line.rfind('\'');
    const std::string_view state = quoteEnd == std::string_view::npos ? line : line.substr(quoteEnd + 1);
    output.enabled = state.find("(inactive)") == std::string_view::npos;
    return true;
}
void swayFact(std::string_view fact, WaylandOutput& output) {
    if (skip(fact, "Current mode:")) {
        skipBlanks(fact);
        output.current = readMode(fact);
    }
}
constexpr ListingDialect sway{swayHeading, swayFact, "Available modes:"};

} // namespace

bool sameMode(const OutputMode& a, const OutputMode& b) {
    return a.width == b.width && a.height == b.height && a.refreshMilliHz == b.refreshMilliHz;
}

std::vector<WaylandOutput> parseWlrRandrOutputs(const std::string& text) {
    return walkListing(text, wlrRandr);
}

std::vector<WaylandOutput> parseSwayOutputs(const std::string& text) {
    return walkListing(text, sway);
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
