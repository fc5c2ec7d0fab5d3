#pragma once

#include "shutdown/ShutdownState.h"
#include "shutdown/TaskFields.h"

#include <QDateTime>
#include <QString>

enum class ScheduleMode { Countdown, ClockTime };

// The scheduler's task without its window: the time fields, the reminder flag, start and its checks, the
// one-second countdown, postpone and cancel. The window forwards its events here and shows the results.
class ShutdownEngine {
public:
    enum class StartOutcome { Started, InvalidInput, NoDuration, TimePassed, AlreadyRunning };
    enum class PostponeOutcome { NoAmount, Postponed, Unmatched, Failed };
    struct TickOutcome {
        bool showPopup = false;    // the reminder is due for the first time since it was armed
        bool setPopupText = false; // the popup's message follows the countdown
        bool due = false;          // the time left reached zero: the task has ended, the action runs
    };

    explicit ShutdownEngine(ShutdownState& state) : state_(state) {}

    TaskFields& fields() { return fields_; }
    const TaskFields& fields() const { return fields_; }
    const ShutdownState& state() const { return state_; }
    bool isRunning() const { return running_; }
    // "1" armed, "2" the popup has been shown for this arming.
    const QString& reminderFlag() const { return reminderFlag_; }

    // The list texts as the user chose them; a task that already runs is left as it is. `now` is the time of
    // day at the click (invalid: unknown) and elapsedMs the reading of the monotonic clock, from which the
    // countdown measures real time.
    StartOutcome start(const QString& hours, const QString& minutes, const QString& seconds,
                       ScheduleMode mode, const QTime& now, qint64 elapsedMs);

    // One timer tick. Normally one second comes off; a late tick (the machine slept, the window was blocked)
    // takes off every second that really passed since the last one, so the action runs on time. A tick that
    // finds the due time passed by more than a second leaves one minute instead when the reminder is on.
    TickOutcome tick(qint64 elapsedMs, bool reminderOn);

    // Adds one of the postpone amounts and re-arms the reminder; seconds never change.
    PostponeOutcome postpone(const QString& amount);

    void cancel();

    // The clock label's text for `now`; remembers the time of day. Invalid time: "时间获取失败".
    QString clockTick(const QDateTime& now);

private:
    void rememberClock(const QTime& time);
    void rewriteAsTimeLeft(); // clock-time mode: target time of day minus the clock values

    ShutdownState& state_;
    TaskFields fields_;
    QString reminderFlag_ = QStringLiteral("1");
    bool running_ = false;
    qint64 countedUntilMs_ = 0; // the monotonic time up to which seconds have been taken off
};
