#pragma once

// The global keyboard state, whatever window has the focus.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool isF4Down() = 0;
};
