#include "webwindows/MusicPlayerWatchdog.h"

MusicPlayerWatchdog::Step MusicPlayerWatchdog::tick() {
    if (!ready_)
        return ++waited_ >= startTicks ? Step::End : Step::Wait;
    if (awaiting_)
        return ++waited_ >= answerTicks ? Step::End : Step::Wait;
    ++ping_;
    awaiting_ = true;
    waited_ = 0;
    return Step::Ping;
}

void MusicPlayerWatchdog::ready() {
    if (ready_)
        return;
    ready_ = true;
    waited_ = 0;
}

// An answer to an older ping says nothing of the last one.
void MusicPlayerWatchdog::answered(int number) {
    if (awaiting_ && number == ping_)
        awaiting_ = false;
}
