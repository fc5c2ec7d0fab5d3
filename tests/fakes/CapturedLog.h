#pragma once

#include <QLoggingCategory>
#include <QStringList>

// What the program writes to its trace while this object lives, each line kept with its category. `rules`
// (QT_LOGGING_RULES syntax, such as "qinghe.*=true") switch categories on for that time; without rules they
// stay as the program defines them, so a test can see that nothing is written by default. Lines may come from
// any thread.
class CapturedLog {
public:
    explicit CapturedLog(const QString& rules = QString());
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The lines of one category ("qinghe.capture"), as "warning: text" or "debug: text".
    QStringList lines(const char* category) const;
    // Every line, each as "category: warning: text".
    QStringList all() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    struct Line {
        QString category;
        QString text;
    };
    QList<Line> lines_; // under the lock of the handler

    QtMessageHandler previous_;
    bool rulesSet_;
};
