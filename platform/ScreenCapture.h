#pragma once

#include <cstdint>
#include <vector>

// Captures a rectangle of the screen, with the current cursor image drawn into it.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // premultiplied 0xAARRGGBB, row-major
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual bool capture(int x, int y, int width, int height, CapturedImage& out) = 0;
    virtual bool cursorPosition(int& x, int& y) = 0;
};
