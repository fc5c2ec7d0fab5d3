#include "shutdown/ShutdownEngine.h"

#include "shutdown/PostponeAmounts.h"

#include <cmath>
#include <limits>

namespace {
const QString armed = QStringLiteral("1");
const QString reminded = QStringLiteral("2");
const QString zero = QStringLiteral("0");
constexpr qint64 reminderThreshold = 300;
constexpr qint64 maxCountableHours = std::numeric_limits<qint64>::max() / 3600 - 1;
} // namespace

ShutdownEngine::StartOutcome ShutdownEngine::start(const QString& hours, const QString& minutes,
                                                   const QString& seconds, ScheduleMode mode,
                                                   const QTime& now, qint64 elapsedMs) {
    if (running_)
        return StartOutcome::AlreadyRunning;
    fields_.setHours(hours);
    fields_.setMinutes(minutes);
    fields_.setSeconds(seconds);
    if (fields_.hours().isEmpty())
        fields_.setHours(zero);
    if (fields_.minutes().isEmpty())
        fields_.setMinutes(zero);
    if (fields_.seconds().isEmpty())
        fields_.setSeconds(zero);

    const qint64 h = fields_.hoursValue(), m = fields_.minutesValue(), s = fields_.secondsValue();
    if (h > 24 || m > 60 || s > 60 || h < 0 || m < 0 || s < 0) {
        fields_.setAll(QString());
        return StartOutcome::InvalidInput;
    }

    if (mode == ScheduleMode::Countdown) {
        state_.remainingSeconds = fields_.totalSeconds();
        if (state_.remainingSeconds == 0)
            return StartOutcome::NoDuration;
    } else {
        // The time of the click, not of the last clock tick, which may be a second old or not have run yet.
        if (now.isValid())
            rememberClock(now);
        state_.remainingSeconds =
            (h - state_.clockHour) * 3600 + (m - state_.clockMinute) * 60 + (s - state_.clockSecond);
        // The current second itself has passed too: counting down from it would never reach zero.
        if (state_.remainingSeconds <= 0) {
            running_ = false;
            return StartOutcome::TimePassed;
        }
        rewriteAsTimeLeft();
    }

    running_ = true;
    // A new task reminds again, even after a due action whose command failed left the flag at "2".
    reminderFlag_ = armed;
    countedUntilMs_ = elapsedMs;
    return StartOutcome::Started;
}

void ShutdownEngine::rewriteAsTimeLeft() {
    fields_.setHours(TaskFields::text(fields_.hoursValue() - state_.clockHour));
    if (fields_.minutesValue() > state_.clockMinute) {
        fields_.setMinutes(TaskFields::text(fields_.minutesValue() - state_.clockMinute));
    } else {
        fields_.setHours(TaskFields::text(fields_.hoursValue() - 1));
        fields_.setMinutes(TaskFields::text(fields_.minutesValue() + 60 - state_.clockMinute));
    }
    if (fields_.secondsValue() > state_.clockSecond) {
        fields_.setSeconds(TaskFields::text(fields_.secondsValue() - state_.clockSecond));
    } else {
        if (fields_.minutesValue() > 0) {
            fields_.setMinutes(TaskFields::text(fields_.minutesValue() - 1));
        } else {
            fields_.setHours(TaskFields::text(fields_.hoursValue() - 1));
            fields_.setMinutes(QStringLiteral("59"));
        }
        fields_.setSeconds(TaskFields::text(fields_.secondsValue() + 60 - state_.clockSecond));
    }
}

ShutdownEngine::TickOutcome ShutdownEngine::tick(qint64 elapsedMs, bool reminderOn) {
    TickOutcome outcome;
    // Whole seconds of real time since the last second taken off, to the nearest second: a tick a little
    // early or late still counts one, a tick that stood for a long sleep counts all of them.
    const qint64 seconds = std::max<qint64>(0, std::llround((elapsedMs - countedUntilMs_) / 1000.0));
    countedUntilMs_ += seconds * 1000;
    if (reminderOn && seconds - fields_.totalSeconds() > 1) {
        // Woken after the due time: the user gets a last minute to postpone or cancel, with the popup
        // shown again whatever happened to it before the sleep.
        fields_.setHours(zero);
        fields_.setMinutes(QStringLiteral("1"));
        fields_.setSeconds(zero);
        reminderFlag_ = armed;
    } else {
        for (qint64 i = 0; i < seconds && !fields_.allZero(); ++i)
            fields_.takeOneSecond();
    }

    state_.remainingSeconds = fields_.totalSeconds();
    if (state_.remainingSeconds < reminderThreshold && reminderOn) {
        if (reminderFlag_ == armed) {
            outcome.showPopup = true;
            reminderFlag_ = reminded;
        }
        outcome.setPopupText = true;
    }
    if (fields_.allZero()) {
        running_ = false;
        fields_.setAll(zero);
        outcome.due = true;
    }
    return outcome;
}

ShutdownEngine::PostponeOutcome ShutdownEngine::postpone(const QString& caption) {
    if (caption.isEmpty())
        return PostponeOutcome::NoAmount;
    if (!running_)
        return PostponeOutcome::Failed;
    for (const PostponeAmount& amount : postponeAmounts()) {
        if (amount.caption != caption)
            continue;
        // The time left must stay countable in seconds (a carry may add one hour more).
        if (fields_.hoursValue() > maxCountableHours - amount.amount - 1)
            return PostponeOutcome::Failed;
        if (amount.field == PostponeAmount::Field::Minutes)
            fields_.setMinutes(TaskFields::text(fields_.minutesValue() + amount.amount));
        else
            fields_.setHours(TaskFields::text(fields_.hoursValue() + amount.amount));
        reminderFlag_ = armed;
        state_.remainingSeconds = fields_.totalSeconds();
        return PostponeOutcome::Postponed;
    }
    return PostponeOutcome::Unmatched;
}

void ShutdownEngine::cancel() {
    if (!running_)
        return;
    running_ = false;
    fields_.setAll(zero);
    reminderFlag_ = armed;
}

QString ShutdownEngine::clockTick(const QDateTime& now) {
    if (!now.isValid() || !now.time().isValid())
        return QStringLiteral("时间获取失败");
    rememberClock(now.time());
    return QStringLiteral("现在时间是：") + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void ShutdownEngine::rememberClock(const QTime& time) {
    state_.clockHour = time.hour();
    state_.clockMinute = time.minute();
    state_.clockSecond = time.second();
}
