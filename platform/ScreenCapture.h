#pragma once

#include <cstdint>
#include <vector>

// A captured rectangle of the screen. Reused between captures so that a live view allocates nothing.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // premultiplied 0xAARRGGBB, row-major, width * height pixels
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Copies the screen rectangle (x, y, width, height) into out, with the current cursor image drawn
    // where the cursor is. Parts of the rectangle outside the screen come out black. Reads only the
    // requested area. False when the screen cannot be read.
    virtual bool capture(int x, int y, int width, int height, CapturedImage& out) = 0;
    // Cursor position in screen pixels.
    virtual bool cursorPosition(int& x, int& y) = 0;
};
