/*
 * Captures Qt's messages into the live log. The constructor makes its log the current one under
 * the lock and installs handle as the message handler. handle appends each message to the current
 * log under the same lock, and lines and all read under it. The destructor restores the previous
 * handler and clears the current log, so late messages are dropped. A second log made meanwhile
 * replaces the first as the one that keeps lines.
 */
#include "tests/fakes/CapturedLog.h"

#include <QMutex>

namespace {
// The log that keeps what is written; the lock lets a line from another thread finish before the log goes.
QMutex lock;
CapturedLog* current = nullptr;

const char* typeName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    // Reached only for a value outside the listed types.
    return "?";
}
} // namespace

// rulesSet_ records whether rules were given, so the destructor resets the filter rules only when
// this log changed them.
CapturedLog::CapturedLog(const QString& rules) : rulesSet_(!rules.isEmpty()) {
    {
        const QMutexLocker locked(&lock);
        current = this;
    }
    // The current log is set before the handler is installed, so the first message already has a
    // log to land in.
    previous_ = qInstallMessageHandler(&CapturedLog::handle);
    if (rulesSet_)
        QLoggingCategory::setFilterRules(rules);
}

CapturedLog::~CapturedLog() {
    if (rulesSet_)
        QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
    const QMutexLocker locked(&lock);
    current = nullptr;
}

void CapturedLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QMutexLocker locked(&lock);
    if (!current)
        return;
    // A message without a category is filed under "default".
    current->lines_.append({QString::fromLatin1(context.category ? context.category : "default"),
                            QString::fromLatin1(typeName(type)) + QStringLiteral(": ") + message});
}

QStringList CapturedLog::lines(const char* category) const {
    const QMutexLocker locked(&lock);
    QStringList found;
    for (const Line& line : lines_)
        if (line.category == QLatin1String(category))
            found << line.text;
    return found;
}

QStringList CapturedLog::all() const {
    const QMutexLocker locked(&lock);
    QStringList found;
    for (const Line& line : lines_)
        found << line.category + QStringLiteral(": ") + line.text;
    return found;
}
