#include "shutdown/ReminderNotice.h"

#include "platform/ui/AppTitle.h"
#include "shutdown/PostponeAmounts.h"

namespace {
const std::string openSchedulerKey = "default"; // a click on the message, like a click on the popup's message

std::string postponeKey(const PostponeAmount& amount) {
    const char unit = amount.field == PostponeAmount::Field::Minutes ? 'm' : 'h';
    return "postpone-" + std::to_string(amount.amount) + unit;
}
} // namespace

bool windowsMayPlaceThemselves(SessionKind kind) {
    return kind != SessionKind::Wayland;
}

QString reminderTitle() {
    return QStringLiteral("青禾工具箱-关机小工具 提示您：");
}

ReminderAnswer answerForAction(const std::string& actionKey) {
    if (actionKey == openSchedulerKey)
        return {ReminderAnswer::Kind::OpenScheduler, {}};
    for (const PostponeAmount& amount : postponeAmounts())
        if (actionKey == postponeKey(amount))
            return {ReminderAnswer::Kind::Postpone, amount.caption};
    return {};
}

// Only the user's own dismissal answers the popup; a notification that expired or went for another reason
// leaves the popup as it is.
ReminderAnswer answerForEnd(NotificationEnd end) {
    if (end == NotificationEnd::DismissedByUser)
        return {ReminderAnswer::Kind::Dismiss, {}};
    return {};
}

DesktopNotification reminderNotification(const QString& message, const QString& appId) {
    DesktopNotification notification;
    notification.appName = appTitle().toStdString();
    notification.appId = appId.toStdString();
    notification.summary = reminderTitle().toStdString();
    notification.body = message.toStdString();
    notification.urgent = true;
    notification.actions.push_back({openSchedulerKey, "打开关机工具"});
    for (const PostponeAmount& amount : postponeAmounts())
        notification.actions.push_back(
            {postponeKey(amount), (QStringLiteral("推迟") + amount.caption).toStdString()});
    return notification;
}

ReminderNotice::ReminderNotice(std::shared_ptr<DesktopNotifier> notifier, QString appId,
                               std::function<void(const ReminderAnswer&)> answered)
    : notifier_(std::move(notifier)), appId_(std::move(appId)), answered_(std::move(answered)) {}

ReminderNotice::~ReminderNotice() {
    close();
}

void ReminderNotice::say(const QString& message) {
    if (!notifier_ || state_ == State::Gone)
        return;
    if (state_ == State::Shown) {
        actionTaken_ = false; // a server closes a notification right after the click, before this update
        notifier_->update(id_, reminderNotification(message, appId_));
        return;
    }
    state_ = State::Shown;
    id_ = notifier_->show(reminderNotification(message, appId_),
                          {[this](const std::string& key) { actionInvoked(key); },
                           [this](NotificationEnd end) { ended(end); }});
}

void ReminderNotice::close() {
    if (state_ == State::Shown)
        notifier_->close(id_);
    state_ = State::Gone;
}

void ReminderNotice::actionInvoked(const std::string& key) {
    actionTaken_ = true;
    deliver(answerForAction(key));
}

void ReminderNotice::ended(NotificationEnd end) {
    state_ = State::Gone;
    deliver(actionTaken_ ? ReminderAnswer{} : answerForEnd(end));
}

// The answer goes last and through a copy: it may answer the popup, which takes this notice away.
void ReminderNotice::deliver(const ReminderAnswer& answer) {
    if (answer.kind == ReminderAnswer::Kind::None)
        return;
    const auto answered = answered_;
    answered(answer);
}
