#pragma once

#include <cstdlib>
#include <string>

// A folder named by an environment variable, or "" when the variable is unset, empty or relative: a relative
// one would put the program's files wherever it happened to be started.
inline std::string absolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}
