#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A message bus of the test's own: a dbus-daemon listening on a socket in the test's temporary folder, never
// the user's session bus. It starts nothing on demand; `startable` names are only listed as startable (their
// program is /bin/false).
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const QStringList& startable = {}) {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (!folder_.isValid() || daemon.isEmpty())
            return;
        const QDir dir(folder_.path());
        dir.mkdir(QStringLiteral("services"));
        for (const QString& name : startable)
            write(dir.filePath(QStringLiteral("services/") + name + QStringLiteral(".service")),
                  "[D-BUS Service]\nName=" + name.toUtf8() + "\nExec=/bin/false\n");
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        write(config, "<busconfig><type>session</type><listen>unix:path=" +
                          dir.filePath(QStringLiteral("bus")).toUtf8() +
                          "</listen><auth>EXTERNAL</auth><servicedir>" +
                          dir.filePath(QStringLiteral("services")).toUtf8() +
                          "</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
                          "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                          "</busconfig>");
        daemon_.setProgram(daemon);
        daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                              QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        daemon_.start();
        if (daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        else
            qWarning("dbus-daemon did not start: %s", daemon_.readAllStandardError().constData());
    }
    ~PrivateSessionBus() {
        for (const QString& name : connections_)
            QDBusConnection::disconnectFromBus(name);
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            daemon_.waitForFinished(5000);
        }
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the bus could not be started (no dbus-daemon).
    QString address() const { return address_; }

    // A new connection to the bus, as a separate program would have.
    QDBusConnection connect() {
        static int made = 0;
        const QString name = QStringLiteral("private-bus-%1").arg(++made);
        connections_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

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
