#pragma once

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// A message bus of the test's own: a dbus-daemon started in a temporary folder, with a configuration that
// lets any client own any name and starts no service, so nothing outside the test is reached or started. The
// daemon ends with this object.
class PrivateBus {
public:
    PrivateBus() {
        if (!folder_.isValid())
            return;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            missing_ = true;
            return;
        }
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\""
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:path=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\"/>\n"
                       "    <allow receive_sender=\"*\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
                       .arg(folder_.filePath(QStringLiteral("bus")))
                       .toUtf8());
        file.close();
        daemon_.start(program, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        while (daemon_.waitForReadyRead(10000) || daemon_.canReadLine()) {
            if (daemon_.canReadLine()) {
                address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
                break;
            }
        }
    }
    ~PrivateBus() {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool missing() const { return missing_; } // no dbus-daemon installed
    QString address() const { return address_; }
    // A new connection of its own to this bus, under a name unique in the process.
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    bool missing_ = false;
};
