#pragma once

#include "platform/linux/PointerCache.h"

#include <X11/Xlib.h>

// The pointer of one X connection, followed through events instead of a question to the server each time.
// While watched, raw motion (XInput 2.1 on, selected on the root window) tells of every move of a pointing
// device and a cursor notification (XFixes) of every change of the cursor's shape; both are read without a
// round trip. A warp sends no event, so a position is trusted for 100 ms at most. Without XInput
// every read asks, as it does while not watched.
class XPointerWatch {
public:
    // fixesEventBase: the first event number of XFixes, or -1 without it.
    XPointerWatch(Display* display, Window root, int fixesEventBase);

    void setWatching(bool watch);
    // The pointer position in root coordinates.
    void position(int& x, int& y);
    // A position the server reported along with something else (the cursor image).
    void learn(int x, int y);
    // True when the cursor's shape has to be read again: it changed, or nothing tells when it does.
    bool takeShapeChange();
    // True while motion events tell of every move of a pointing device.
    bool followsMotion() const { return watching_ && xinputOpcode_ >= 0; }
    // Reads what has arrived; true when nothing told of motion since the position was last read, and the
    // connection holds no unread event.
    bool settled();

private:
    // Takes every event that has arrived, without waiting, and notes motion and shape changes.
    void readEvents();

    Display* display_;
    Window root_;
    int xinputOpcode_ = -1; // -1: no raw motion to be had
    int fixesEventBase_;
    bool watching_ = false;
    bool shapeChanged_ = true;
    bool motionPending_ = false; // motion read from the connection since the position was last read
    PointerCache pointer_;
};
