/*
 * Runs a private dbus-daemon in a temporary folder and hands out connections to it. The
 * constructor writes a permissive bus configuration and one activation file per startable name,
 * starts the daemon with --print-address and reads the address from its first line of output.
 * connect opens named connections to that address, and the destructor closes them before stopping
 * the daemon. Any failure stops the constructor and leaves the reason in error_.
 */
#include "tests/fakes/PrivateSessionBus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// Bounds the daemon's start, the wait for its address and each wait for it to finish.
constexpr int startTimeoutMs = 10000;

// Everyone on this bus may own any name and talk to anyone; the services folder lists what it could start.
QByteArray configFor(const QString& socket, const QString& services) {
    return QByteArrayLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n  <type>session</type>\n  <listen>unix:path=") +
           socket.toUtf8() + QByteArrayLiteral("</listen>\n  <auth>EXTERNAL</auth>\n  <servicedir>") +
           services.toUtf8() +
           QByteArrayLiteral("</servicedir>\n  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n"
                             "</busconfig>\n");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

PrivateSessionBus::PrivateSessionBus(const QStringList& startable, Start start) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon is not installed");
        missing_ = true;
        return;
    }
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder: ") + folder_.errorString();
        return;
    }
    const QString services = folder_.filePath(QStringLiteral("services"));
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    bool written = QDir(folder_.path()).mkdir(QStringLiteral("services")) &&
                   writeFile(config, configFor(folder_.filePath(QStringLiteral("bus")), services));
    // A monitor of the bus stays connected, cannot own a name and ends when the bus does.
    const QString monitor = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
    // dbus-monitor is needed only for Start::Hangs; any other mode runs /bin/false instead.
    if (start == Start::Hangs && monitor.isEmpty()) {
        error_ = QStringLiteral("dbus-monitor is not installed");
        return;
    }
    // With Start::Hangs an activated service connects to the bus as a monitor and never owns its
    // name, so a start request for it waits; otherwise the service exits at once and the start
    // fails.
    const QByteArray exec = start == Start::Hangs
                                ? "/bin/sh -c 'exec \"" + monitor.toUtf8() +
                                      "\" --address \"$DBUS_STARTER_ADDRESS\" >/dev/null 2>&1'"
                                : QByteArray("/bin/false");
    // written is chained, so the first failure skips the remaining service files.
    for (const QString& name : startable)
        written = written && writeFile(services + QLatin1Char('/') + name + QStringLiteral(".service"),
                                       "[D-BUS Service]\nName=" + name.toUtf8() + "\nExec=" + exec + "\n");
    if (!written) {
        error_ = QStringLiteral("the bus configuration could not be written");
        return;
    }
    daemon_.setProgram(program);
    daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                          QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    daemon_.setWorkingDirectory(folder_.path());
    daemon_.setStandardErrorFile(QProcess::nullDevice()); // its complaints about limits it may not raise
    daemon_.start();
    if (!daemon_.waitForStarted(startTimeoutMs)) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
        return;
    }
    // Waits until the daemon prints a whole line or no more output comes within the timeout; an
    // empty first line becomes an error below.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(startTimeoutMs)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty())
        error_ = QStringLiteral("dbus-daemon told no address");
}

QDBusConnection PrivateSessionBus::connect(const QString& name) {
    // The counter is shared by every bus in the process, so unnamed connections get distinct
    // names.
    static int made = 0;
    const QString connection = name.isEmpty() ? QStringLiteral("private-bus-%1").arg(++made) : name;
    connections_ << connection;
    return QDBusConnection::connectToBus(address_, connection);
}

PrivateSessionBus::~PrivateSessionBus() {
    // Closes every connection made by connect before the daemon goes away.
    for (const QString& name : connections_)
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(startTimeoutMs)) {
        daemon_.kill();
        daemon_.waitForFinished(startTimeoutMs);
    }
}
