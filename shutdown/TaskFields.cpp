/*
 * Keeps the three time fields as text, reads them as decimal numbers, and writes computed values
 * back as plain text. takeOneSecond borrows from the next field up, as a clock does.
 */
#include "shutdown/TaskFields.h"

qint64 TaskFields::value(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    // Surrounding spaces are ignored, and empty or non-numeric text reads as 0.
    return ok ? number : 0;
}

void TaskFields::setMinutes(const QString& text) {
    minutes_ = text;
    const qint64 minutes = value(minutes_);
    if (minutes > 59) {
        setHours(TaskFields::text(hoursValue() + 1));
        setMinutes(TaskFields::text(minutes - 60));
    }
}

void TaskFields::setAll(const QString& text) {
    setHours(text);
    setMinutes(text);
    setSeconds(text);
}

void TaskFields::takeOneSecond() {
    const QString fiftyNine = QStringLiteral("59");
    if (secondsValue() > 0) {
        setSeconds(text(secondsValue() - 1));
    } else if (minutesValue() > 0) {
        setMinutes(text(minutesValue() - 1));
        setSeconds(fiftyNine);
    } else if (hoursValue() > 0) {
        setHours(text(hoursValue() - 1));
        setMinutes(fiftyNine);
        setSeconds(fiftyNine);
    }
}

QString TaskFields::displayText() const {
    return hours_ + QStringLiteral("小时") + minutes_ + QStringLiteral("分钟") + seconds_ +
           QStringLiteral("秒");
}

QString TaskFields::reminderText() const {
    return QStringLiteral("还有") + displayText() +
           QStringLiteral("执行预定操作，请保存好应保存的文件，以免工作信息丢失！");
}
