#pragma once

#include "platform/OsServices.h"

#include <functional>
#include <memory>

// Where the music player hears F4 from, watched in the main program. On X11 it reads the global key state;
// under Wayland (and XWayland), where no program sees the keys of others, the desktop's global shortcut
// reports presses, or, where there is none or it is refused, the program's own windows do. A press is kept
// until the player next asks, so every route toggles and steps back for a second just like the key state.
class MusicPlayerF4 {
public:
    using ShortcutMaker = std::function<std::unique_ptr<GlobalShortcut>()>;

    // programWindows: makes the route through the program's own windows; routeChanged runs when the
    // desktop refuses the key later and that route takes over.
    MusicPlayerF4(const OsServices& os, const ShortcutRequest& request, ShortcutMaker programWindows,
                  std::function<void()> routeChanged);
    ~MusicPlayerF4();
    MusicPlayerF4(const MusicPlayerF4&) = delete;
    MusicPlayerF4& operator=(const MusicPlayerF4&) = delete;

    // Down now (the key state), or pressed since the last ask (the other routes).
    bool wasPressed();
    // F4 pressed in the player's own window, which belongs to a program of its own: a press where F4 reaches
    // the program only through its windows (elsewhere the route that works everywhere has seen it already).
    void pressedInPlayerWindow();
    // False when F4 works only while one of the program's windows has the focus.
    bool worksEverywhere() const;

private:
    void listenTo(GlobalShortcut& shortcut, std::function<void()> refused);
    void listenToProgramWindows();

    bool polled_ = false; // the route on X11: the key state, which may be absent
    std::shared_ptr<KeyState> keyState_;
    std::shared_ptr<GlobalShortcut> desktop_;
    std::unique_ptr<GlobalShortcut> programWindows_;
    GlobalShortcut* listening_ = nullptr;
    ShortcutRequest request_;
    ShortcutMaker makeProgramWindows_;
    std::function<void()> routeChanged_;
    bool pressed_ = false;
};
