#pragma once

#include <cstdint>

// What the program tells the window manager beyond what the toolkit says for it.
class WindowHints {
public:
    virtual ~WindowHints() = default;
    // Keeps a window out of the taskbar and the pager. `window` is the window system's own id of a window
    // that is about to be shown (or already is).
    virtual void skipTaskbar(std::uint64_t window) = 0;
};
