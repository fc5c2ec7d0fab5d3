/*
 * Stands in for screen capture in tests: capture fills the image from screenPixel xored with tint,
 * so a test can make the screen change, and it counts each request and stores it in last even when
 * working is false and the call fails. pointerEventDescriptor hands out the read end of news only
 * while watched. A test opens the pipe with newsPipe, calls tell to make it readable and readNews
 * to drain it.
 */
#pragma once

#include "platform/ScreenCapture.h"
#include "tests/fakes/PointerNewsPipe.h"

// A screen whose pixel at (x, y) is screenPixel(x, y) xor tint; records the rectangles asked for.
class FakeScreenCapture : public ScreenCapture {
public:
    struct Rect {
        int x, y, width, height;
    };
    int cursorX = 0;
    int cursorY = 0;
    int captures = 0;
    int cursorReads = 0;
    bool working = true;
    bool watched = false;
    uint32_t tint = 0; // changes what the screen shows
    CaptureState captureState = CaptureState::Ready;
    int releases = 0;
    std::uint64_t parentWindow = 0;
    bool parentToldBeforeWatching = false;
    Rect last{};

    // Alpha is always full, red and green are the low bytes of x and y, and blue alternates 0 and
    // 0xff like a chequerboard, so (3, 4) gives 0xff0304ff.
    static uint32_t screenPixel(int x, int y) {
        return 0xff000000u | (uint32_t(x & 0xff) << 16) | (uint32_t(y & 0xff) << 8) |
               uint32_t((x + y) & 1) * 0xff;
    }

    bool capture(int x, int y, int width, int height, CapturedImage& out) override {
        ++captures;
        last = {x, y, width, height};
        if (!working)
            return false;
        out.width = width;
        out.height = height;
        out.argb.resize(size_t(width) * size_t(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                out.argb[size_t(row) * size_t(width) + size_t(column)] =
                    screenPixel(x + column, y + row) ^ tint;
        return true;
    }
    bool cursorPosition(int& x, int& y) override {
        ++cursorReads;
        x = cursorX;
        y = cursorY;
        return working;
    }
    void watchPointer(bool watch) override {
        // Each change from unwatched to watched records whether a parent window was set first;
        // repeated watch(true) calls keep the earlier answer.
        if (watch && !watched)
            parentToldBeforeWatching = parentWindow != 0;
        watched = watch;
    }
    void setParentWindow(std::uint64_t window) override { parentWindow = window; }
    CaptureState state() override { return captureState; }
    void release() override { ++releases; }

    // The connection that brings news of the pointer; none until newsPipe() opens it.
    PointerNewsPipe news;
    bool settled = false;
    bool newsPipe() { return news.open(); }
    void tell() { news.tell(); }
    void readNews() { news.read(); }
    int pointerEventDescriptor() override { return watched ? news.readEnd() : -1; }
    bool pointerSettled() override { return settled; }
};
