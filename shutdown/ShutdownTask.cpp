/*
 * Drives a scheduled power action. A one-second QTimer feeds the engine with the clock's elapsed
 * milliseconds, and each engine outcome becomes signals that the scheduler window and the reminder
 * popup draw from. start and postpone pass the list texts to the engine and turn its refusals into
 * message boxes. tick ends a due task by stopping the timer and running the chosen command.
 * Commands start through the OS command runner and are watched, and a count of unanswered ones
 * keeps runNow from starting another.
 */
#include "shutdown/ShutdownTask.h"

#include "platform/ui/ProgramWatch.h"
#include "platform/ui/Services.h"
#include "shutdown/ActionOutcome.h"
#include "shutdown/ShutdownMessages.h"

#include <QTimer>

// The timer is a child of this object, so it lives as long as the task. It runs only between a
// successful start and a due tick or a cancel.
ShutdownTask::ShutdownTask(Services& services) : services_(services), Timer1(new QTimer(this)) {
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ShutdownTask::tick);
}

std::optional<BoxMessage> ShutdownTask::start(const QString& hours, const QString& minutes,
                                              const QString& seconds, ScheduleMode mode) {
    using O = ShutdownEngine::StartOutcome;
    const ClockService& clock = *services_.ui.clock;
    switch (engine_.start(hours, minutes, seconds, mode, clock.now().time(), clock.elapsedMs())) {
    case O::InvalidInput:
        return shutdown_messages::invalidInput();
    case O::NoDuration:
        return shutdown_messages::noDuration();
    case O::TimePassed:
        return shutdown_messages::timePassed();
    // A second start while a task runs is ignored without a box, and neither the timer nor the
    // signals are restarted.
    case O::AlreadyRunning:
        return std::nullopt;
    case O::Started:
        break;
    }
    Timer1->start();
    emit runningChanged(true);
    emit timeLeftChanged(timeLeftText());
    return std::nullopt;
}

void ShutdownTask::tick() {
    // Fields of zero after a cancel would read as due.
    if (!isRunning())
        return;
    // The reminder setting is passed at every tick, so a change of the window's check box reaches
    // a task that is already running.
    const ShutdownEngine::TickOutcome outcome = engine_.tick(services_.ui.clock->elapsedMs(), reminderOn_);
    emit timeLeftChanged(timeLeftText());
    if (outcome.showPopup)
        emit reminderDue();
    if (outcome.setPopupText)
        emit reminderTextChanged(reminderText());
    if (!outcome.due)
        return;
    // The timer stops and the window is told before the command runs, so the run panel is gone
    // whatever the command answers.
    Timer1->stop();
    emit runningChanged(false);
    emit reminderWithdrawn();
    // The scheduler is ready for another start in case the command fails.
    runAction(action_, AfterStart::EndProgram);
}

std::optional<BoxMessage> ShutdownTask::postpone(const QString& amount, PostponedFrom from) {
    using O = ShutdownEngine::PostponeOutcome;
    const O outcome = engine_.postpone(amount);
    if (outcome == O::NoAmount)
        return shutdown_messages::noPostponeAmount();
    if (outcome == O::Failed) // without a running task there is nothing to postpone
        return shutdown_messages::postponeFailed();
    emit timeLeftChanged(timeLeftText());
    if (from == PostponedFrom::Reminder)
        emit reminderTextChanged(reminderText()); // shown while it leaves
    // Any outcome past the two refusals other than Postponed still refreshes the texts above, but
    // it leaves the reminder where it is.
    if (outcome != O::Postponed)
        return std::nullopt;
    if (from == PostponedFrom::Reminder)
        emit reminderAnswered();
    else
        emit reminderWithdrawn();
    return std::nullopt;
}

void ShutdownTask::cancel() {
    if (!isRunning())
        return;
    Timer1->stop();
    engine_.cancel();
    emit runningChanged(false);
    emit reminderWithdrawn();
}

QString ShutdownTask::clockTick() {
    return engine_.clockTick(services_.ui.clock->now());
}

void ShutdownTask::runNow(ShutdownAction action) {
    if (actionsWatched_ == 0)
        runAction(action, AfterStart::Stay);
}

// The command is watched for a moment: one that fails at once is reported in its own words, and the program
// stays. The answer may come after the scheduler window has closed.
void ShutdownTask::runAction(ShutdownAction action, AfterStart after) {
    CommandRunner& commands = *services_.os.commands;
    const ToolCommand command = shutdownCommand(action);
    std::unique_ptr<WatchedProgram> program = commands.startWatchedTool(command, WindowStyle::Minimized);
    if (!program) {
        emit actionFailed(commandCannotRun());
        return;
    }
    // The command line is captured as text for the callback, which reports a failure in the
    // command's own words after program has been handed to the watch.
    const QString commandLine = QString::fromStdString(commands.typedCommandLine(command));
    // The count goes up before the watch starts, so runNow refuses while this answer is pending.
    // The callback counts it down before it reports.
    ++actionsWatched_;
    watchProgram(std::move(program), actionWatch, this,
                 [this, action, after, commandLine](const WatchedProgram::State& state) {
                     --actionsWatched_;
                     if (const std::optional<BoxMessage> failure = actionFailure(action, commandLine, state))
                         emit actionFailed(*failure);
                     else if (after == AfterStart::EndProgram)
                         emit dueActionStarted();
                 });
}
