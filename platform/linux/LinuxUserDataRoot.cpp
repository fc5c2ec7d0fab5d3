/*
 * Finds the user's data folder for this program: XDG_DATA_HOME, else HOME/.local/share, with
 * "qinghe-toolbox" appended.
 */
#include "platform/linux/EnvironmentPath.h"
#include "platform/linux/LinuxBackends.h"

#include <filesystem>

std::string userDataRoot() {
    std::string base = absolutePathFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = absolutePathFromEnvironment("HOME");
        // With neither variable giving a path, an empty string is returned and no folder is named.
        if (home.empty())
            return {};
        base = home + "/.local/share";
    }
    return (std::filesystem::path(base) / "qinghe-toolbox").string();
}
