#pragma once

#include <QString>

// The task's three time fields, held as text like the hidden fields of the scheduler window: before a start
// they are the user's input, while a task runs they are the time left. Empty text reads as 0; values the
// program computes are written back as plain decimal text.
class TaskFields {
public:
    static qint64 value(const QString& text);
    static QString text(qint64 value) { return QString::number(value); }

    const QString& hours() const { return hours_; }
    const QString& minutes() const { return minutes_; }
    const QString& seconds() const { return seconds_; }
    qint64 hoursValue() const { return value(hours_); }
    qint64 minutesValue() const { return value(minutes_); }
    qint64 secondsValue() const { return value(seconds_); }

    void setHours(const QString& text) { hours_ = text; }
    // Every change of the minutes carries one hour while they exceed 59, re-entrantly: the assignment of
    // minutes - 60 runs the rule again, so 120 minutes and more are carried in several steps.
    void setMinutes(const QString& text);
    void setSeconds(const QString& text) { seconds_ = text; }
    void setAll(const QString& text);

    qint64 totalSeconds() const { return hoursValue() * 3600 + minutesValue() * 60 + secondsValue(); }
    bool allZero() const { return hoursValue() == 0 && minutesValue() == 0 && secondsValue() == 0; }
    // Takes one second off, rewriting only the fields that change; zero stays zero.
    void takeOneSecond();

    // "1小时05分钟0秒": the texts as they stand, joined with their units.
    QString displayText() const;
    // The popup's message for the time left.
    QString reminderText() const;

private:
    QString hours_;
    QString minutes_;
    QString seconds_;
};
