#pragma once

// The global keyboard state, whatever window has the focus.
class KeyState {
public:
    virtual ~KeyState() = default;
    // True while F4 is held down anywhere on the desktop.
    virtual bool isF4Down() = 0;
};
