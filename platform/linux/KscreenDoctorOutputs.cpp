#include "platform/linux/KscreenDoctorOutputs.h"

#include "platform/linux/JsonValue.h"

#include <algorithm>
#include <cmath>

namespace {

const JsonValue none;

const JsonValue& field(const JsonValue& object, std::string_view key) {
    const JsonValue* value = object.member(key);
    return value ? *value : none;
}

int integer(const JsonValue& value) {
    return int(std::lround(value.numberOr(0)));
}

// Mode and output ids are strings in some releases and numbers in others.
std::string idText(const JsonValue& value) {
    if (value.type == JsonValue::Type::Number)
        return std::to_string(integer(value));
    return value.textOr({});
}

std::string kscreenName(const OutputMode& mode) {
    return std::to_string(mode.width) + 'x' + std::to_string(mode.height) + '@' +
           std::to_string((mode.refreshMilliHz + 500) / 1000);
}

std::string switchName(const JsonValue& output) {
    const std::string name = field(output, "name").textOr({});
    if (!name.empty() && name.find('.') == std::string::npos)
        return name;
    return idText(field(output, "id"));
}

WaylandOutput readOutput(const JsonValue& object) {
    WaylandOutput output;
    output.name = switchName(object);
    output.enabled = field(object, "enabled").boolOr(false) && field(object, "connected").boolOr(true);
    // Plasma 5.27 ranks the outputs (1 is the primary one); earlier releases flag it.
    output.primary = integer(field(object, "priority")) == 1 || field(object, "primary").boolOr(false);
    const JsonValue& pos = field(object, "pos");
    output.x = integer(field(pos, "x"));
    output.y = integer(field(pos, "y"));

    std::vector<std::string> preferred;
    for (const JsonValue& id : field(object, "preferredModes").items)
        preferred.push_back(idText(id));
    std::vector<std::string> ownIds;
    for (const JsonValue& item : field(object, "modes").items) {
        const JsonValue& size = field(item, "size");
        OutputMode mode;
        mode.width = integer(field(size, "width"));
        mode.height = integer(field(size, "height"));
        mode.refreshMilliHz = int(std::lround(field(item, "refreshRate").numberOr(0) * 1000));
        ownIds.push_back(idText(field(item, "id")));
        mode.preferred = std::find(preferred.begin(), preferred.end(), ownIds.back()) != preferred.end();
        mode.id = kscreenName(mode);
        output.modes.push_back(mode);
    }
    const std::string currentId = idText(field(object, "currentModeId"));
    for (size_t i = 0; i < output.modes.size(); ++i) {
        OutputMode& mode = output.modes[i];
        const std::string name = kscreenName(mode);
        const auto sameName = [&](const OutputMode& other) { return kscreenName(other) == name; };
        if (std::count_if(output.modes.begin(), output.modes.end(), sameName) > 1)
            mode.id = ownIds[i];
        if (!currentId.empty() && ownIds[i] == currentId)
            output.current = mode;
    }
    return output;
}

} // namespace

std::vector<WaylandOutput> parseKscreenDoctorOutputs(const std::string& text) {
    const std::optional<JsonValue> document = parseJson(text);
    if (!document)
        return {};
    std::vector<WaylandOutput> outputs;
    for (const JsonValue& object : field(*document, "outputs").items)
        if (object.type == JsonValue::Type::Object)
            outputs.push_back(readOutput(object));
    return outputs;
}
