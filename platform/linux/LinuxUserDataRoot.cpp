#include "platform/linux/LinuxBackends.h"

#include <cstdlib>
#include <filesystem>

namespace {
// An absolute path from the environment, or "" when the variable is unset, empty or relative.
std::string absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}
} // namespace

std::string userDataRoot() {
    std::string base = absoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = absoluteFromEnvironment("HOME");
        if (home.empty())
            return {};
        base = home + "/.local/share";
    }
    return (std::filesystem::path(base) / "qinghe-toolbox").string();
}
