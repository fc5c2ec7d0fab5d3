#include "shutdown/ShutdownCommands.h"

namespace {

using D = StandIn::Desktop;

// One action: GNOME's session tool, Plasma's session manager over D-Bus (with either name of the Qt 5
// D-Bus tool), XFCE's session tool, then the generic command.
ToolCommand action(std::string windowsCommandLine, std::vector<std::string> gnome, const char* plasmaMethod,
                   const char* xfceOption, std::vector<std::string> generic) {
    std::vector<StandIn> standIns = {{D::Gnome, std::move(gnome), false}};
    // One Plasma entry per tool name, differing only in the program.
    for (const char* tool : {"qdbus", "qdbus-qt5"})
        standIns.push_back({D::Kde, {tool, "org.kde.Shutdown", "/Shutdown", plasmaMethod}, false});
    standIns.push_back({D::Xfce, {"xfce4-session-logout", xfceOption}, false});
    // The Any entry goes last, after all the desktop-specific ones.
    standIns.push_back({D::Any, std::move(generic), false});
    return {std::move(windowsCommandLine), std::move(standIns)};
}

} // namespace

ToolCommand shutdownCommand(ShutdownAction which) {
    switch (which) {
    case ShutdownAction::Shutdown:
        return action("shutdown.exe -s", {"gnome-session-quit", "--power-off"}, "logoutAndShutdown", "--halt",
                      {"systemctl", "poweroff"});
    case ShutdownAction::Restart:
        return action("shutdown.exe -r", {"gnome-session-quit", "--reboot"}, "logoutAndReboot", "--reboot",
                      {"systemctl", "reboot"});
    case ShutdownAction::LogOff:
        return action("shutdown.exe -l", {"gnome-session-quit", "--logout", "--no-prompt"}, "logout",
                      "--logout", {"loginctl", "terminate-session", "{session}"});
    }
    // A value outside the three enumerators reaches here and gets an empty command.
    return {};
}
