#pragma once

#include "platform/ui/UiServices.h"

#include <QList>

// Records message boxes and returns as if OK was pressed.
class FakeMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon;
    };
    QList<Shown> shown;
    void show(QWidget*, const QString& text, const QString& title, MessageIcon icon) override {
        shown.append({text, title, icon});
    }
};

class FakeClipboard : public ClipboardService {
public:
    QString content;
    bool succeed = true;
    bool setText(const QString& text) override {
        if (succeed)
            content = text;
        return succeed;
    }
    QString text() const override { return content; }
};

// A clock the test sets; elapsedMs follows it unless set on its own.
class FakeClock : public ClockService {
public:
    QDateTime current = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 3));
    qint64 elapsed = 0;
    QDateTime now() const override { return current; }
    qint64 elapsedMs() const override { return elapsed; }
    void advanceSeconds(int seconds) {
        current = current.addSecs(seconds);
        elapsed += qint64(seconds) * 1000;
    }
};
