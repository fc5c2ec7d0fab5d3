#include "tests/fakes/PrivateSessionBus.h"

#include <QFile>
#include <QStandardPaths>

namespace {
constexpr int startTimeoutMs = 10000;

// Everyone on this bus may own any name and talk to anyone; no folder of services to start on demand.
QByteArray configFor(const QString& socket) {
    return QByteArrayLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n  <type>session</type>\n  <listen>unix:path=") +
           socket.toUtf8() +
           QByteArrayLiteral("</listen>\n  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n"
                             "</busconfig>\n");
}
} // namespace

PrivateSessionBus::PrivateSessionBus() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder: ") + folder_.errorString();
        return;
    }
    QFile config(folder_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(configFor(folder_.filePath(QStringLiteral("bus")))) < 0) {
        error_ = QStringLiteral("the bus configuration could not be written");
        return;
    }
    config.close();
    daemon_.setProgram(program);
    daemon_.setArguments({QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                          QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    daemon_.setWorkingDirectory(folder_.path());
    daemon_.setStandardErrorFile(QProcess::nullDevice()); // its complaints about limits it may not raise
    daemon_.start();
    if (!daemon_.waitForStarted(startTimeoutMs)) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
        return;
    }
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(startTimeoutMs)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty())
        error_ = QStringLiteral("dbus-daemon told no address");
}

PrivateSessionBus::~PrivateSessionBus() {
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(startTimeoutMs)) {
        daemon_.kill();
        daemon_.waitForFinished(startTimeoutMs);
    }
}
