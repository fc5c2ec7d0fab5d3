#pragma once

#include "platform/ScreenCapture.h"
#include "platform/dbus/StreamPixels.h"

// The pointer as the stream's cursor metadata tells it, in the stream's pixels.
struct StreamCursor {
    bool carried = false;  // the stream's frames carry cursor metadata at all
    bool onStream = false; // false: the pointer is on another monitor, or nothing was told yet
    int x = 0, y = 0;
    int hotX = 0, hotY = 0; // the image's point that sits at (x, y)
    StreamPicture image;    // empty: no image to draw
};

// Where the stream lies on the screen the magnifier measures in. The portal reports each stream's position
// and size in the compositor's layout (logical pixels), which is also the X screen of its XWayland; the
// stream's frames may have more pixels than that on a scaled monitor. A screen point s maps to the stream
// pixel (s - position) * frameSize / size, rounded down, and a stream pixel p back to
// position + p * size / frameSize. A size of 0 means the frame's own size (a scale of 1).
struct StreamPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// The placement counted in the monitor's own pixels rather than the layout's: its position scaled as the
// frame is to its size in the layout, and the frame's own size. Through it a scaled monitor is read pixel
// for pixel, as an X screen is.
StreamPlacement inMonitorPixels(const StreamPlacement& placement, const StreamPicture& frame);
// A point of the layout counted the same way.
void layoutToMonitorPixels(const StreamPlacement& placement, const StreamPicture& frame, int layoutX,
                           int layoutY, int& monitorX, int& monitorY);

// The screen point of a stream pixel.
void streamToScreen(const StreamPlacement& placement, const StreamPicture& frame, int streamX, int streamY,
                    int& screenX, int& screenY);

// Copies the screen rectangle (x, y, width, height) from the frame, with the cursor drawn over it, into out.
// Screen points outside the stream come out black.
void composeCapture(const StreamPicture& frame, const StreamCursor& cursor, const StreamPlacement& placement,
                    int x, int y, int width, int height, CapturedImage& out);
