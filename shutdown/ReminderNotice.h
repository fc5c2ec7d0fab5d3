#pragma once

#include "platform/DesktopNotifier.h"
#include "platform/SessionKind.h"

#include <QString>

#include <functional>
#include <memory>

// Natively on Wayland no window places itself: the reminder popup cannot slide up above the taskbar, the
// compositor may hide it under other windows, and the reminder also goes to the desktop's notifications.
// Elsewhere (X11, and XWayland, where most desktops let an X window place itself) the popup tries to slide,
// and falls back to the same where the window does not land where it asks.
bool windowsMayPlaceThemselves(SessionKind kind);

// The popup's title line, also the notification's summary.
QString reminderTitle();

// What a choice in the notification means for the popup: the same as one of its controls.
struct ReminderAnswer {
    enum class Kind { None, OpenScheduler, Postpone, Dismiss } kind = Kind::None;
    QString postponeAmount; // Postpone: the caption of the amount, as in the popup's list
};
ReminderAnswer answerForAction(const std::string& actionKey);
ReminderAnswer answerForEnd(NotificationEnd end);

// appId: the desktop entry's name (may be empty).
DesktopNotification reminderNotification(const QString& message, const QString& appId);

// The reminder's notification while the popup is loaded: shown with the popup's first message, following
// it after that, taken away with the popup. A notification the user has dismissed or answered is not shown
// again for the same popup.
class ReminderNotice {
public:
    ReminderNotice(std::shared_ptr<DesktopNotifier> notifier, QString appId,
                   std::function<void(const ReminderAnswer&)> answered);
    ~ReminderNotice();
    ReminderNotice(const ReminderNotice&) = delete;
    ReminderNotice& operator=(const ReminderNotice&) = delete;

    // Shows the message, or replaces the one shown.
    void say(const QString& message);
    void close();

private:
    void actionInvoked(const std::string& key);
    void ended(NotificationEnd end);
    void deliver(const ReminderAnswer& answer);

    enum class State { NotShown, Shown, Gone };
    std::shared_ptr<DesktopNotifier> notifier_;
    QString appId_;
    std::function<void(const ReminderAnswer&)> answered_;
    State state_ = State::NotShown;
    DesktopNotifier::Id id_ = 0;
    bool actionTaken_ = false; // a server may close it right after a click: that is no dismissal
};
