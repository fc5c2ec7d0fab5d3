/*
 * Derives the name of the local server for one user and set of displays. The user and each display
 * are joined with newlines, hashed, and printed as sixteen hex digits after a fixed prefix, inside
 * the runtime folder when there is one. displayScope first normalises the display names, so one
 * display written two ways gives one name.
 */
#include "platform/InstanceScope.h"

#include <cstdint>
#include <cstdio>

namespace {
// FNV-1a: stable across builds and systems, so every build of the program finds the same server.
std::uint64_t digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Drops the screen after the last colon: "host:0.1" becomes "host:0"; a name with no colon, or no
// dot after its colon, stays as it is.
std::string xDisplayKey(const std::string& display) {
    const std::string::size_type colon = display.rfind(':');
    if (colon == std::string::npos)
        return display;
    return display.substr(0, display.find('.', colon));
}

// A relative name is joined to the folder: "wayland-0" in "/run/user/1000" becomes
// "/run/user/1000/wayland-0".
std::string waylandDisplayKey(const std::string& display, const std::string& runtimeFolder) {
    if (display.empty() || display.front() == '/' || runtimeFolder.empty())
        return display;
    return runtimeFolder + '/' + display;
}
} // namespace

std::string instanceServerName(const InstanceScope& scope) {
    std::string identity = scope.user;
    for (const std::string& display : scope.displays)
        identity += '\n' + display;
    // Sixteen hex digits and the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest(identity)));
    const std::string name = "qinghe-toolbox-" + std::string(hex);
    return scope.folder.empty() ? name : scope.folder + '/' + name;
}

InstanceScope displayScope(const std::string& user, const std::string& xDisplay,
                           const std::string& waylandDisplay, const std::string& runtimeFolder) {
    InstanceScope scope;
    // Only an absolute folder is kept, so with a relative one the Wayland name also stays
    // relative.
    if (!runtimeFolder.empty() && runtimeFolder.front() == '/')
        scope.folder = runtimeFolder;
    scope.user = user;
    scope.displays = {xDisplayKey(xDisplay), waylandDisplayKey(waylandDisplay, scope.folder)};
    return scope;
}
