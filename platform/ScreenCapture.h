#pragma once

#include <cstdint>
#include <vector>

// A captured rectangle of the screen. Reused between captures so that a live view allocates nothing.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // premultiplied 0xAARRGGBB, row-major, width * height pixels
};

// Where a capture stands. A capture that needs nothing from the desktop or the user is always Ready.
enum class CaptureState {
    Ready,    // the screen can be read
    Waiting,  // the user is being asked whether the program may see the screen, or the first picture is due
    Missing,  // the desktop offers no way to see the screen
    Declined, // the user did not allow it
    Failed,   // the desktop's picture could not be started or broke off
    PointerUnknown, // the screen can be seen, but the desktop does not tell where the pointer is
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Copies the screen rectangle (x, y, width, height) into out, with the current cursor image drawn
    // where the cursor is. Parts of the rectangle outside the screen come out black. Reads only the
    // requested area. False when the screen cannot be read.
    virtual bool capture(int x, int y, int width, int height, CapturedImage& out) = 0;
    // Cursor position in screen pixels. While the pointer is watched, the answer may come from what the
    // backend has learnt of the pointer's motion instead of a question to the system each time.
    virtual bool cursorPosition(int& x, int& y) = 0;
    // For a live view that reads the cursor many times a second. Watching costs the system a little for
    // every pointer motion, so it is switched off when the view goes.
    virtual void watchPointer(bool watch) = 0;
    // Unless Ready, a view shows why there is nothing to see instead of pixels.
    virtual CaptureState state() { return CaptureState::Ready; }
    // The view is gone for good: whatever was set up for it is let go (the user's permission may be kept).
    virtual void release() {}
    // The window that shows the view (the window system's own id), so that a question the desktop asks the
    // user about sharing the screen stands over it. Told before the pointer is watched.
    virtual void setParentWindow(std::uint64_t /*window*/) {}
    // While the pointer is watched: a descriptor that turns readable when news of the pointer arrives, so
    // that a caller may sleep until then instead of asking on every tick. -1: there is none; ask every tick.
    virtual int pointerEventDescriptor() { return -1; }
    // True when no news of the pointer waits unread. Until the descriptor turns readable, only a warp can
    // have moved the pointer.
    virtual bool pointerSettled() { return false; }
};
