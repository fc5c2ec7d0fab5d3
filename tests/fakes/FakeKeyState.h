#pragma once

#include "platform/KeyState.h"

class FakeKeyState : public KeyState {
public:
    bool f4Down = false;
    bool isF4Down() override { return f4Down; }
};
