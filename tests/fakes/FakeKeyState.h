/*
 * Reports F4 as the test sets f4Down and counts every query.
 */
#pragma once

#include "platform/KeyState.h"

class FakeKeyState : public KeyState {
public:
    bool f4Down = false;
    int queries = 0;
    bool isF4Down() override {
        ++queries;
        return f4Down;
    }
};
