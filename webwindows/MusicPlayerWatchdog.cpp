#include "webwindows/MusicPlayerWatchdog.h"

#include <algorithm>

MusicPlayerWatchdog::Step MusicPlayerWatchdog::tick() {
    if (!ready_)
        return ++waited_ >= startTicks ? Step::End : Step::Wait;
    // One ping goes out a tick, so the oldest unanswered one went out ping_ - answered_ ticks ago.
    if (ping_ - answered_ >= answerTicks)
        return Step::End;
    ++ping_;
    return Step::Ping;
}

void MusicPlayerWatchdog::ready() {
    ready_ = true;
}

// A pong for a ping not yet sent answers only those sent; one below the oldest unanswered says nothing new.
void MusicPlayerWatchdog::answered(int number) {
    answered_ = std::max(answered_, std::min(number, ping_));
}
