/*
 * Builds the current instance scope from the user id and the display environment variables, with
 * absent variables given as empty strings.
 */
#include "platform/InstanceScope.h"

#include <unistd.h>

#include <cstdlib>

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

InstanceScope currentInstanceScope() {
    return displayScope(std::to_string(getuid()), variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                        variable("XDG_RUNTIME_DIR"));
}
