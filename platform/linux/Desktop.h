#pragma once

#include "platform/CommandRunner.h"

#include <string>
#include <vector>

// The running desktop, from XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "KDE", "XFCE").
StandIn::Desktop currentDesktop();
StandIn::Desktop desktopFromXdg(const std::string& xdgCurrentDesktop);
// The names XDG_CURRENT_DESKTOP lists, in its order ("ubuntu:GNOME": ubuntu, GNOME).
std::vector<std::string> desktopNames(const std::string& xdgCurrentDesktop);

// Full path of a program found on PATH (or the argument itself when it holds a '/'), "" when none.
std::string findOnPath(const std::string& program);

// The argv that shows a text-mode program in the desktop's terminal, or empty when there is none.
std::vector<std::string> terminalCommand(const std::vector<std::string>& argv, StandIn::Desktop desktop);
