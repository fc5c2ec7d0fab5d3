#pragma once

#include <functional>
#include <string>

// How the desktop's shortcut settings list the key, and the name it is known by from run to run.
struct ShortcutRequest {
    std::string id;          // the action's stable name (ASCII), the same on every run
    std::string programName; // the program, as the settings show it (UTF-8)
    std::string description; // what the key does (UTF-8)
};

// The program's one global key, F4, reported by the desktop or the window system: where no program may read
// the keyboard of others (Wayland), the desktop grabs the key for it and tells it of each press.
class GlobalShortcut {
public:
    virtual ~GlobalShortcut() = default;
    // Asks for F4. `pressed` then runs at every press, on the program's event loop; `refused` runs once,
    // instead, when the key cannot be had (another program holds it, the user declined, the desktop lacks
    // the service after all). Either may come later, after the desktop has asked the user. A second call
    // replaces the first.
    virtual void listen(const ShortcutRequest& request, std::function<void()> pressed,
                        std::function<void()> refused) = 0;
    // Gives the key back to the desktop; neither handler runs any more.
    virtual void stop() = 0;
    // True when presses come whatever window has the focus; false when only while one of the program's
    // own windows has it.
    virtual bool isGlobal() const = 0;
};
