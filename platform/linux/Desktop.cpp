/*
 * Reads the running desktop from XDG_CURRENT_DESKTOP and finds programs on PATH, which
 * terminalCommand uses to pick a terminal able to show a text-mode program. desktopFromXdg takes
 * the first listed name it knows, so ubuntu:GNOME yields Gnome; names match case-sensitively, so
 * gnome is not known.
 */
#include "platform/linux/Desktop.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

std::vector<std::string> desktopNames(const std::string& xdgCurrentDesktop) {
    std::vector<std::string> names;
    std::stringstream parts(xdgCurrentDesktop);
    std::string name;
    // Empty parts, from a leading, trailing or doubled colon, are dropped.
    while (std::getline(parts, name, ':'))
        if (!name.empty())
            names.push_back(name);
    return names;
}

StandIn::Desktop desktopFromXdg(const std::string& xdgCurrentDesktop) {
    for (const std::string& name : desktopNames(xdgCurrentDesktop)) {
        if (name == "GNOME")
            return StandIn::Desktop::Gnome;
        if (name == "KDE")
            return StandIn::Desktop::Kde;
        if (name == "XFCE")
            return StandIn::Desktop::Xfce;
    }
    return StandIn::Desktop::Any;
}

StandIn::Desktop currentDesktop() {
    const char* xdg = std::getenv("XDG_CURRENT_DESKTOP");
    return desktopFromXdg(xdg ? xdg : "");
}

std::string findOnPath(const std::string& program) {
    if (program.empty())
        return {};
    // A name holding a slash is checked as given, relative to the working directory when it does
    // not start with one, and PATH is not searched.
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    // With PATH unset, the search uses these three directories.
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry stands for the working directory.
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::vector<std::string> terminalCommand(const std::vector<std::string>& argv, StandIn::Desktop desktop) {
    struct Terminal {
        StandIn::Desktop desktop;
        std::vector<std::string> prefix;
    };
    static const std::vector<Terminal> terminals = {
        {StandIn::Desktop::Gnome, {"gnome-terminal", "--"}},
        {StandIn::Desktop::Kde, {"konsole", "-e"}},
        {StandIn::Desktop::Xfce, {"xfce4-terminal", "-x"}},
        {StandIn::Desktop::Any, {"x-terminal-emulator", "-e"}},
        {StandIn::Desktop::Any, {"xterm", "-e"}},
    };
    // The desktop's own terminal is tried first, then the generic ones in table order, and the
    // first whose program is found wins; for Any, only x-terminal-emulator and then xterm are
    // tried.
    for (const Terminal& t : terminals) {
        if (t.desktop != desktop && t.desktop != StandIn::Desktop::Any)
            continue;
        if (findOnPath(t.prefix.front()).empty())
            continue;
        std::vector<std::string> full = t.prefix;
        full.insert(full.end(), argv.begin(), argv.end());
        return full;
    }
    return {};
}
