#pragma once

#include <string>
#include <vector>

// argv as exec and posix_spawn take it: pointers into the strings, null-terminated. The strings must outlive
// the result.
inline std::vector<char*> execArguments(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}
