#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QStringList>

#include <functional>

// A service's objects, as a test plays them: every method call is recorded and answered by `answer` (no
// arguments when unset); `answered` runs once the reply is sent, for the signals that follow it.
class RecordingDBusService : public QDBusVirtualObject {
public:
    QList<QDBusMessage> calls;
    std::function<QDBusMessage(const QDBusMessage&)> answer;
    std::function<void(const QDBusMessage&)> answered;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        calls << message;
        connection.send(answer ? answer(message) : message.createReply());
        if (answered)
            answered(message);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    QStringList members() const {
        QStringList names;
        for (const QDBusMessage& call : calls)
            names << call.member();
        return names;
    }
};
