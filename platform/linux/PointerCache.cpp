/*
 * Stores each reported pointer position with its time. A new query is needed when the position is
 * unknown, older than the refresh period, has moved, or has a time ahead of now.
 */
#include "platform/linux/PointerCache.h"

bool PointerCache::needsQuery(int64_t nowMs, bool motionSeen) const {
    return !motionEvents_ || !known_ || motionSeen || nowMs - learnedMs_ >= refreshMs_ || nowMs < learnedMs_;
}

void PointerCache::learn(int x, int y, int64_t nowMs) {
    x_ = x;
    y_ = y;
    learnedMs_ = nowMs;
    known_ = true;
}
