#pragma once

#include "platform/ui/BoxMessage.h"
#include "shutdown/ShutdownCommands.h"
#include "shutdown/ShutdownEngine.h"
#include "shutdown/ShutdownState.h"

#include <QObject>
#include <QString>

#include <optional>

class QTimer;
struct Services;

// The scheduler's task for the whole run of the program, outliving its windows: the engine, the chosen action
// and whether to remind, the one-second countdown (Timer1), postpone, and the power commands with their
// watch. The scheduler window edits and draws it; the reminder popup draws it and postpones through it.
class ShutdownTask : public QObject {
    Q_OBJECT
public:
    // The reminder leaves by itself when it was postponed from there, and goes at once when from the window.
    enum class PostponedFrom { Reminder, Scheduler };

    explicit ShutdownTask(Services& services);

    bool isRunning() const { return engine_.isRunning(); }
    QString timeLeftText() const { return engine_.fields().displayText(); }
    QString reminderText() const { return engine_.fields().reminderText(); }
    // "1" armed, "2" the reminder has come up for this arming.
    const QString& reminderFlag() const { return engine_.reminderFlag(); }
    ShutdownAction action() const { return action_; }

    // What the due tick runs, and whether a task reminds; the window's controls set them as they change.
    void setAction(ShutdownAction action) { action_ = action; }
    void setReminderOn(bool on) { reminderOn_ = on; }

    // Starts from the list texts at the clock's time of day; the box to show when the start is refused.
    std::optional<BoxMessage> start(const QString& hours, const QString& minutes, const QString& seconds,
                                    ScheduleMode mode);
    // One second of the countdown (Timer1). A due task runs the chosen action and the program ends.
    void tick();
    // Adds one of the postpone amounts; the box to show when nothing was postponed.
    std::optional<BoxMessage> postpone(const QString& amount, PostponedFrom from);
    void cancel();
    // The clock label's text now; remembers the time of day for a clock-time start.
    QString clockTick();
    // A direct action: at once, and the program stays. Another one while a command is watched starts nothing.
    void runNow(ShutdownAction action);
    // The scheduler window closes: the reminder goes with it.
    void withdrawReminder() { emit reminderWithdrawn(); }

signals:
    void runningChanged(bool running);
    void timeLeftChanged(const QString& text);
    void reminderDue(); // first time since the reminder was armed
    void reminderTextChanged(const QString& text);
    void reminderAnswered();  // postponed from the reminder: it leaves as when dismissed
    void reminderWithdrawn(); // it goes at once
    void actionFailed(const BoxMessage& message);
    void dueActionStarted(); // the program ends

private:
    enum class AfterStart { Stay, EndProgram };
    void runAction(ShutdownAction action, AfterStart after);

    Services& services_;
    ShutdownState state_;
    ShutdownEngine engine_{state_};
    ShutdownAction action_ = ShutdownAction::Shutdown;
    bool reminderOn_ = true;
    int actionsWatched_ = 0; // commands whose answer has not come yet
    QTimer* Timer1 = nullptr;
};
