#pragma once

#include "platform/ScreenCapture.h"

class FakeScreenCapture : public ScreenCapture {
public:
    int cursorX = 0;
    int cursorY = 0;
    int captures = 0;
    bool capture(int, int, int width, int height, CapturedImage& out) override {
        ++captures;
        out.width = width;
        out.height = height;
        out.argb.assign(size_t(width) * size_t(height), 0xff808080u);
        return true;
    }
    bool cursorPosition(int& x, int& y) override {
        x = cursorX;
        y = cursorY;
        return true;
    }
};
