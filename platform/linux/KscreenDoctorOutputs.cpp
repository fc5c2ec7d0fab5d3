/*
 * Turns the JSON listing printed by kscreen-doctor into WaylandOutput records. The listing is
 * parsed with nlohmann::json without exceptions, and each object in its "outputs" array goes
 * through readOutput. The small accessors return a shared null value or empty array for anything
 * missing or mistyped. Lookups therefore chain through absent fields without checks and end in
 * fallbacks.
 */
#include "platform/linux/KscreenDoctorOutputs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Json = nlohmann::json;

// Static, so the references field returns to it stay valid.
const Json none;

// A member of an object; null when this is no object or has no such member.
const Json& field(const Json& object, const char* key) {
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

double numberOr(const Json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

bool boolOr(const Json& value, bool fallback) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string textOr(const Json& value, const std::string& fallback) {
    return value.is_string() ? value.get<std::string>() : fallback;
}

// The items of an array; none for anything else.
const Json::array_t& items(const Json& value) {
    static const Json::array_t empty;
    return value.is_array() ? value.get_ref<const Json::array_t&>() : empty;
}

int integer(const Json& value) {
    // Rounds to nearest: 59.6 gives 60; a missing or non-numeric field gives 0.
    return int(std::lround(numberOr(value, 0)));
}

// Mode and output ids are strings in some releases and numbers in others.
std::string idText(const Json& value) {
    if (value.is_number())
        return std::to_string(integer(value));
    return textOr(value, {});
}

std::string kscreenName(const OutputMode& mode) {
    // Example: 1920x1080 at 59940 milli-hertz gives (59940 + 500) / 1000 = 60, so "1920x1080@60".
    return std::to_string(mode.width) + 'x' + std::to_string(mode.height) + '@' +
           std::to_string((mode.refreshMilliHz + 500) / 1000);
}

std::string switchName(const Json& output) {
    const std::string name = textOr(field(output, "name"), {});
    if (!name.empty() && name.find('.') == std::string::npos)
        return name;
    return idText(field(output, "id"));
}

WaylandOutput readOutput(const Json& object) {
    WaylandOutput output;
    output.name = switchName(object);
    // A missing "enabled" counts as off, a missing "connected" as connected.
    output.enabled = boolOr(field(object, "enabled"), false) && boolOr(field(object, "connected"), true);
    // Plasma 5.27 ranks the outputs (1 is the primary one); earlier releases flag it.
    output.primary = integer(field(object, "priority")) == 1 || boolOr(field(object, "primary"), false);
    const Json& pos = field(object, "pos");
    output.x = integer(field(pos, "x"));
    output.y = integer(field(pos, "y"));

    std::vector<std::string> preferred;
    for (const Json& id : items(field(object, "preferredModes")))
        preferred.push_back(idText(id));
    std::vector<std::string> ownIds;
    for (const Json& item : items(field(object, "modes"))) {
        const Json& size = field(item, "size");
        OutputMode mode;
        mode.width = integer(field(size, "width"));
        mode.height = integer(field(size, "height"));
        // Hertz to milli-hertz: 59.94 becomes 59940.
        mode.refreshMilliHz = int(std::lround(numberOr(field(item, "refreshRate"), 0) * 1000));
        // ownIds grows with output.modes, so ownIds[i] is the listing's id of modes[i].
        ownIds.push_back(idText(field(item, "id")));
        mode.preferred = std::find(preferred.begin(), preferred.end(), ownIds.back()) != preferred.end();
        mode.id = kscreenName(mode);
        output.modes.push_back(mode);
    }
    const std::string currentId = idText(field(object, "currentModeId"));
    // A second pass, since a name clash is known only once all modes are read; e.g. 60.00 Hz and
    // 59.94 Hz modes of 1920x1080 both round to @60 and so both keep their own ids.
    for (size_t i = 0; i < output.modes.size(); ++i) {
        OutputMode& mode = output.modes[i];
        const std::string name = kscreenName(mode);
        const auto sameName = [&](const OutputMode& other) { return kscreenName(other) == name; };
        if (std::count_if(output.modes.begin(), output.modes.end(), sameName) > 1)
            mode.id = ownIds[i];
        // Runs after the id is settled, so the copy in current carries the final id; with no or no
        // matching currentModeId, current stays default.
        if (!currentId.empty() && ownIds[i] == currentId)
            output.current = mode;
    }
    return output;
}

} // namespace

std::vector<WaylandOutput> parseKscreenDoctorOutputs(const std::string& text) {
    // A malformed listing reads as none, without an exception.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
        return {};
    std::vector<WaylandOutput> outputs;
    // A missing "outputs" array yields no outputs; entries that are not objects are skipped.
    for (const Json& object : items(field(document, "outputs")))
        if (object.is_object())
            outputs.push_back(readOutput(object));
    return outputs;
}
