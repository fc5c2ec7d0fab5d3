#include "platform/ManagementService.h"

#include <algorithm>
#include <cctype>

const ManagementValue* ManagementInstance::find(const std::string& name) const {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto it = properties.find(key);
    return it == properties.end() ? nullptr : &it->second;
}
