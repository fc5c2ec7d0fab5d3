#pragma once

#include <string>
#include <vector>

// One running program per user and display: a later start on the same display hands over to it, while
// programs on other displays (a second desktop, a test's own X server) never meet.
struct InstanceScope {
    std::string folder;                // where the local server's socket goes; "" for the system's default
    std::string user;                  // who runs the program
    std::vector<std::string> displays; // what its windows are shown on
};

// The local server's name for a scope: the folder (when given), then a fixed prefix and a digest of the user
// and the displays, short enough for a socket path.
std::string instanceServerName(const InstanceScope& scope);

// A user's scope on a Linux desktop: the X display without its screen (":0.0" and ":0" are one display) and
// the Wayland display as the socket it names (a relative name lies in the runtime folder). An absolute
// runtime folder also takes the server's socket, out of other users' reach.
InstanceScope displayScope(const std::string& user, const std::string& xDisplay,
                           const std::string& waylandDisplay, const std::string& runtimeFolder);

// The scope of this run, read from the system (the user and display on Linux, the user and session on
// Windows).
InstanceScope currentInstanceScope();
