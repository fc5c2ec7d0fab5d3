#pragma once

// Whether the music player's program still answers. The main program calls tick() once a second: until the
// player says it is ready it waits, then it pings it on every tick. A pong at or above the oldest unanswered
// ping answers that ping and every one before it: a pong lost on the way, or one for a later ping, still
// shows the player answers. A player that is not ready within startTicks, or leaves its oldest unanswered
// ping unanswered for answerTicks, hangs and is ended.
//
// Counted in ticks rather than on a clock: ticks stop while the machine sleeps, and while the main program is
// itself busy they come late but count once, so neither ends a player that is fine.
class MusicPlayerWatchdog {
public:
    static constexpr int tickMs = 1000;
    static constexpr int startTicks = 30; // the web engine starts meanwhile
    static constexpr int answerTicks = 5;

    enum class Step { Wait, Ping, End };
    // Ping: send a ping with pingNumber().
    Step tick();
    int pingNumber() const { return ping_; }

    void ready();
    void answered(int number);

private:
    bool ready_ = false;
    int waited_ = 0;   // ticks before the player was ready
    int ping_ = 0;     // the last ping sent, one a tick
    int answered_ = 0; // every ping up to this one counts as answered
};
