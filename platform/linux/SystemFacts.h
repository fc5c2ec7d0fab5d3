#pragma once

#include "platform/WholeFile.h"

#include <optional>
#include <string>
#include <vector>

// Mount points that stand in for drive letters: "/" first (C:), then every other mounted block
// device in mount order (D:, E:, ...). Parsed from the text of /proc/self/mounts.
std::vector<std::string> mountedDrives(const std::string& procMounts);
std::vector<std::string> mountedDrives();

// The default IPv4 gateway in dotted form, from the text of /proc/net/route; "" when there is none.
std::string defaultGateway(const std::string& procNetRoute);
std::string defaultGateway();

// The whole file, empty when it cannot be read.
std::string readTextFile(const std::string& path);
