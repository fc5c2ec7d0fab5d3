#pragma once

#include <optional>
#include <string>

// The whole file at a UTF-8 path, or nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);
