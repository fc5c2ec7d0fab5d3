/*
 * Property names are lower-cased both when stored and when looked up, so "Name" and "NAME" reach
 * one entry. set and setList each fill one half of the same value and return the instance so calls
 * can be chained.
 */
#include "platform/ManagementService.h"

#include <algorithm>
#include <cctype>

std::string asciiLower(std::string text) {
    // The lambda takes unsigned char so that std::tolower never receives a negative value from a
    // byte above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const ManagementValue* ManagementInstance::find(const std::string& name) const {
    const auto it = properties.find(asciiLower(name));
    return it == properties.end() ? nullptr : &it->second;
}

ManagementInstance& ManagementInstance::set(const std::string& name, std::optional<std::string> text) {
    properties[asciiLower(name)].text = std::move(text);
    return *this;
}

ManagementInstance& ManagementInstance::setList(const std::string& name,
                                                std::optional<std::vector<std::string>> list) {
    properties[asciiLower(name)].list = std::move(list);
    return *this;
}
