/*
 * Lists the environment variables the Linux backends read, each with what it steers, and writes
 * command-line text to standard output.
 */
#include "platform/ProgramEnvironment.h"

#include <cstdio>

std::vector<EnvironmentVariable> backendEnvironment() {
    return {
        {"HOME", "the home folder: the user's data folder and the file manager's start"},
        {"XDG_DATA_HOME", "where the user's data folder lies (default ~/.local/share)"},
        {"XDG_CURRENT_DESKTOP", "the desktop whose tools the buttons start (GNOME, KDE, XFCE, others)"},
        {"XDG_SESSION_ID", "the session that loginctl logs off"},
        {"DISPLAY", "the X server whose modes, keys and pixels the tools read"},
        {"WAYLAND_DISPLAY", "tells an XWayland session from a plain X11 one"},
        {"SWAYSOCK", "inside a sway session: the resolution switcher uses swaymsg"},
        {"PATH", "where every program the toolbox starts is looked for"},
    };
}

// The UTF-8 bytes are written unchanged and flushed at once; the second argument is ignored here.
void showCommandLineText(const std::string& utf8Text, const std::string&) {
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stdout);
    std::fflush(stdout);
}
