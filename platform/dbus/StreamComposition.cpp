/*
 * Maps between the screen's layout coordinates and a stream frame's pixels, and copies a screen
 * rectangle out of a frame with the pointer drawn over it. Each function first fills an unsized
 * placement with the frame's own size through sized. It then scales with floorDivide, so negative
 * offsets round toward minus infinity and points just left of or above the stream land outside it
 * rather than on its first pixel. composeCapture fills its output black and overwrites only the
 * points whose scaled pixel falls inside the frame, taking each through streamPixel so the cursor
 * is drawn over it.
 */
#include "platform/dbus/StreamComposition.h"

#include "platform/PixelBlend.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr uint32_t black = 0xff000000u;

// Division rounded down rather than toward zero: the quotient drops by one only when there is a
// remainder and the signs differ, so -1 / 2 gives -1 here where C++ gives 0.
int64_t floorDivide(int64_t a, int64_t b) {
    const int64_t quotient = a / b;
    return quotient * b != a && (a < 0) != (b < 0) ? quotient - 1 : quotient;
}

// A placement with its size filled in.
StreamPlacement sized(StreamPlacement placement, const StreamPicture& frame) {
    // A zero or negative size on either axis takes the frame's own size for both, which makes the
    // mapping one to one.
    if (placement.width <= 0 || placement.height <= 0) {
        placement.width = frame.width;
        placement.height = frame.height;
    }
    return placement;
}

// The frame's pixel at a stream point, with the cursor over it.
uint32_t streamPixel(const StreamPicture& frame, const StreamCursor& cursor, int px, int py) {
    // The caller must pass px and py inside the frame; no bound is checked here.
    uint32_t pixel = frame.argb[size_t(py) * size_t(frame.width) + size_t(px)];
    if (!cursor.onStream || cursor.image.empty())
        return pixel;
    // The cursor image's top-left sits at the pointer less its hot spot: pointer (100, 50) with
    // hot spot (4, 2) puts image pixel (0, 0) at stream (96, 48), so stream (97, 48) reads image
    // pixel (1, 0).
    const int cx = px - (cursor.x - cursor.hotX), cy = py - (cursor.y - cursor.hotY);
    if (cx < 0 || cy < 0 || cx >= cursor.image.width || cy >= cursor.image.height)
        return pixel;
    return blendOver(pixel, cursor.image.argb[size_t(cy) * size_t(cursor.image.width) + size_t(cx)]);
}

} // namespace

void layoutToMonitorPixels(const StreamPlacement& given, const StreamPicture& frame, int layoutX, int layoutY,
                           int& monitorX, int& monitorY) {
    const StreamPlacement placement = sized(given, frame);
    // The inverse ratio of streamToScreen: a frame 2560 pixels wide placed 1280 wide turns layout
    // x 300 into 600.
    monitorX = int(floorDivide(int64_t(layoutX) * frame.width, std::max(1, placement.width)));
    monitorY = int(floorDivide(int64_t(layoutY) * frame.height, std::max(1, placement.height)));
}

StreamPlacement inMonitorPixels(const StreamPlacement& placement, const StreamPicture& frame) {
    // Only the position is scaled; the size stays the frame's own.
    StreamPlacement monitor{0, 0, frame.width, frame.height};
    layoutToMonitorPixels(placement, frame, placement.x, placement.y, monitor.x, monitor.y);
    return monitor;
}

void streamToScreen(const StreamPlacement& given, const StreamPicture& frame, int streamX, int streamY,
                    int& screenX, int& screenY) {
    const StreamPlacement placement = sized(given, frame);
    screenX = placement.x + int(floorDivide(int64_t(streamX) * placement.width, std::max(1, frame.width)));
    screenY = placement.y + int(floorDivide(int64_t(streamY) * placement.height, std::max(1, frame.height)));
}

void composeCapture(const StreamPicture& frame, const StreamCursor& cursor, const StreamPlacement& given,
                    int x, int y, int width, int height, CapturedImage& out) {
    out.width = std::max(0, width);
    out.height = std::max(0, height);
    // Cleared before the frame is checked, so an empty frame still yields a black rectangle of the
    // asked size.
    out.argb.assign(size_t(out.width) * size_t(out.height), black);
    if (frame.empty())
        return;
    const StreamPlacement placement = sized(given, frame);
    for (int row = 0; row < out.height; ++row) {
        // Each row is scaled once; a row above or below the stream stays black whole. For example,
        // y 10 on a stream at y 0 whose 2160-row frame is 1080 high gives frame row 20.
        const int64_t py = floorDivide((int64_t(y) + row - placement.y) * frame.height, placement.height);
        if (py < 0 || py >= frame.height)
            continue;
        uint32_t* target = out.argb.data() + size_t(row) * size_t(out.width);
        for (int column = 0; column < out.width; ++column) {
            const int64_t px =
                floorDivide((int64_t(x) + column - placement.x) * frame.width, placement.width);
            // Columns left or right of the stream keep their black.
            if (px >= 0 && px < frame.width)
                target[column] = streamPixel(frame, cursor, int(px), int(py));
        }
    }
}
