#pragma once

#include <cstdint>

// The last pointer position the X server reported, and when it has to be asked again. While motion events
// arrive for every move of a pointing device, a position stays good until the next one; a warp (a program
// placing the pointer) sends none, so no answer is trusted for longer than the refresh period either.
// Without motion events every read asks.
class PointerCache {
public:
    PointerCache(bool motionEvents, int64_t refreshMs) : motionEvents_(motionEvents), refreshMs_(refreshMs) {}

    bool needsQuery(int64_t nowMs, bool motionSeen) const;
    // A position the server reported at nowMs (a pointer query or the cursor image).
    void learn(int x, int y, int64_t nowMs);
    void setMotionEvents(bool on) { motionEvents_ = on; }

    int x() const { return x_; }
    int y() const { return y_; }

private:
    bool motionEvents_;
    int64_t refreshMs_;
    bool known_ = false;
    int64_t learnedMs_ = 0;
    int x_ = 0, y_ = 0;
};
