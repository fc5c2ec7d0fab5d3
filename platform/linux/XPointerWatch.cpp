/*
 * Follows the pointer of one X connection. setWatching selects XInput raw motion and XFixes cursor
 * notifications on the root window. readEvents drains the queue into motionPending_ and
 * shapeChanged_. position asks the server only when pointer_ says the held position has to be
 * refreshed. takeShapeChange and settled read the same flags, so each call first drains the queue.
 */
#include "platform/linux/XPointerWatch.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <utility>

namespace {

// A live view reads the cursor every 100 ms at the least: a warp shows by its next reading.
constexpr int64_t warpRefreshMs = 100;

// Steady clock: moving the wall clock does not age a position.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The XInput opcode when the server sends raw motion to the root window whatever the grabs (2.1 on),
// else -1.
int rawMotionOpcode(Display* display) {
    int opcode = 0, eventBase = 0, errorBase = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &eventBase, &errorBase))
        return -1;
    // The client offers 2.2, and the server answers with the version it speaks; anything below 2.1
    // gives -1.
    int major = 2, minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1))
        return -1;
    return opcode;
}

} // namespace

XPointerWatch::XPointerWatch(Display* display, Window root, int fixesEventBase)
    : display_(display), root_(root), xinputOpcode_(rawMotionOpcode(display)),
      fixesEventBase_(fixesEventBase), pointer_(false, warpRefreshMs) {}

void XPointerWatch::setWatching(bool watch) {
    // Without XInput, watching never turns on. Asking for the state already in force does nothing.
    if (xinputOpcode_ < 0 || watch == watching_)
        return;
    // When unwatching, the mask stays all zero, so selecting it clears raw motion.
    unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
    if (watch)
        XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(display_, root_, &mask, 1);
    if (fixesEventBase_ >= 0)
        XFixesSelectCursorInput(display_, root_, watch ? XFixesDisplayCursorNotifyMask : 0);
    watching_ = watch;
    pointer_.setMotionEvents(watch);
    // Set on every change, so the shape is read again after a spell when notifications were not
    // being selected.
    shapeChanged_ = true;
    if (!watch) {
        // XSync makes the server handle the deselection first, so motion already sent arrives now
        // and is drained instead of waiting in the queue.
        XSync(display_, False);
        readEvents(); // nothing is left to pile up
    }
}

void XPointerWatch::position(int& x, int& y) {
    const int64_t now = nowMs();
    readEvents();
    // std::exchange hands over the pending flag and clears it in one step. When a query is needed,
    // XQueryPointer writes x and y and pointer_ learns them.
    if (pointer_.needsQuery(now, std::exchange(motionPending_, false))) {
        Window rootReturn = 0, child = 0;
        int windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        XQueryPointer(display_, root_, &rootReturn, &child, &x, &y, &windowX, &windowY, &buttons);
        pointer_.learn(x, y, now);
    }
    // The answer always comes from pointer_, whether or not the server was asked.
    x = pointer_.x();
    y = pointer_.y();
}

void XPointerWatch::learn(int x, int y) {
    pointer_.learn(x, y, nowMs());
}

bool XPointerWatch::takeShapeChange() {
    readEvents();
    // Without watching or without XFixes, nothing reports a change, so a change is reported on
    // every call.
    const bool changed = shapeChanged_ || !watching_ || fixesEventBase_ < 0;
    shapeChanged_ = false;
    return changed;
}

bool XPointerWatch::settled() {
    // Without motion events, the pointer is never settled.
    if (!followsMotion())
        return false;
    readEvents();
    return !motionPending_;
}

void XPointerWatch::readEvents() {
    while (XEventsQueued(display_, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Any XInput generic event counts as motion; its data is not fetched. Events that are
        // neither kind are dropped.
        if (event.type == GenericEvent && event.xcookie.extension == xinputOpcode_)
            motionPending_ = true;
        else if (fixesEventBase_ >= 0 && event.type == fixesEventBase_ + XFixesCursorNotify)
            shapeChanged_ = true;
    }
}
