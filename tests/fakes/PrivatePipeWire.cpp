/*
 * Runs a private PipeWire daemon and WirePlumber as child processes inside a temporary folder, and
 * lets tests add GStreamer colour-bar sources and open client connections. The constructor checks
 * the programs, builds the folders and a bare environment, starts pipewire, waits for its socket
 * and then starts wireplumber; a failure is kept in error_ and stops later steps. Each child logs
 * to a file named after the program and its index in processes_, which error messages quote.
 */
#include "tests/fakes/PrivatePipeWire.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {
constexpr int startTimeoutMs = 15000;
const QStringList programsNeeded{QStringLiteral("pipewire"), QStringLiteral("wireplumber"),
                                 QStringLiteral("gst-launch-1.0"), QStringLiteral("pw-dump")};

QString tailOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the last 400 bytes of a log are quoted in error messages; a log that cannot be opened
    // gives an empty string.
    return QString::fromUtf8(file.readAll().right(400));
}
} // namespace

PrivatePipeWire::PrivatePipeWire(const QString& busAddress) {
    for (const QString& program : programsNeeded)
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            error_ = program + QStringLiteral(" is not installed");
            missing_ = true;
            return;
        }
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder: ") + folder_.errorString();
        return;
    }
    if (busAddress.isEmpty()) {
        error_ = QStringLiteral("no session bus for WirePlumber");
        return;
    }
    const QDir folder(folder_.path());
    for (const char* sub : {"runtime", "config", "state", "cache"})
        folder.mkdir(QString::fromLatin1(sub));
    // The runtime folder, which holds the daemon's socket, is made accessible to its owner only.
    QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Only what is named here reaches the daemons: every folder they write to is inside the test's own.
    environment_.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment_.insert(QStringLiteral("HOME"), folder.path());
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    environment_.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment_.insert(QStringLiteral("XDG_STATE_HOME"), folder.filePath(QStringLiteral("state")));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);

    // WirePlumber is started only once pipewire's socket exists; if it never appears, error_ says
    // why and WirePlumber is not started.
    start(QStringLiteral("pipewire"), {});
    if (!waitForSocket())
        return;
    start(QStringLiteral("wireplumber"), {});
}

PrivatePipeWire::~PrivatePipeWire() {
    // Reverse order stops the colour-bar sources and WirePlumber before pipewire, each with
    // terminate and then kill.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() == QProcess::NotRunning)
            continue;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
}

void PrivatePipeWire::start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment_);
    process->setWorkingDirectory(folder_.path());
    // The index is the process's position in processes_, so pipewire, started first, logs to
    // pipewire-0.log, the file waitForSocket quotes.
    const QString log = folder_.filePath(QStringLiteral("%1-%2.log").arg(program).arg(processes_.size()));
    process->setStandardOutputFile(log);
    process->setStandardErrorFile(log);
    process->start(QStandardPaths::findExecutable(program), arguments);
    // A process that fails to start still sets error_ and is kept in processes_, so later log
    // indexes still match positions.
    if (!process->waitForStarted(startTimeoutMs))
        error_ = program + QStringLiteral(" did not start: ") + process->errorString();
    processes_.push_back(std::move(process));
}

bool PrivatePipeWire::waitForSocket() {
    const QString socket = folder_.filePath(QStringLiteral("runtime/pipewire-0"));
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!QFileInfo::exists(socket)) {
        // processes_.front() is pipewire, so its exit ends the wait at once instead of after the
        // full timeout.
        if (deadline.hasExpired() || processes_.front()->state() == QProcess::NotRunning) {
            error_ = QStringLiteral("pipewire did not start: ") +
                     tailOf(folder_.filePath(QStringLiteral("pipewire-0.log")));
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

uint PrivatePipeWire::streamColourBars(const QString& format, int width, int height) {
    // Any earlier error, including a failed start, makes this return 0 without starting a source.
    if (!error_.isEmpty())
        return 0;
    // The counter gives each source a distinct node name, which nodeNamed then looks for.
    const QString name = QStringLiteral("test-colour-bars-%1").arg(++sources_);
    start(QStringLiteral("gst-launch-1.0"),
          {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=smpte75"),
           QStringLiteral("!"),
           QStringLiteral("video/x-raw,format=%1,width=%2,height=%3,framerate=30/1")
               .arg(format)
               .arg(width)
               .arg(height),
           QStringLiteral("!"), QStringLiteral("pipewiresink"), QStringLiteral("mode=provide"),
           // What a desktop's screen source says of itself, so the session manager links a capture to it.
           QStringLiteral("stream-properties=props,node.name=%1,media.class=Video/Source,media.type=Video")
               .arg(name)});
    const uint node = nodeNamed(name);
    if (!node)
        error_ = QStringLiteral("the colour bars did not appear: ") +
                 tailOf(folder_.filePath(QStringLiteral("gst-launch-1.0-%1.log").arg(processes_.size() - 1)));
    return node;
}

uint PrivatePipeWire::nodeNamed(const QString& name) {
    const QDeadlineTimer deadline(startTimeoutMs);
    // Runs pw-dump again every 100 ms until a node with this name appears or the deadline passes;
    // output that is not a JSON array yields no objects and another try.
    while (!deadline.hasExpired()) {
        QProcess dump;
        dump.setProcessEnvironment(environment_);
        dump.start(QStandardPaths::findExecutable(QStringLiteral("pw-dump")), {});
        dump.waitForFinished(startTimeoutMs);
        for (const QJsonValue& object : QJsonDocument::fromJson(dump.readAllStandardOutput()).array()) {
            const QJsonObject properties = object[QStringLiteral("info")][QStringLiteral("props")].toObject();
            if (object[QStringLiteral("type")].toString() == QLatin1String("PipeWire:Interface:Node") &&
                properties[QStringLiteral("node.name")].toString() == name)
                return uint(object[QStringLiteral("id")].toInt());
        }
        QThread::msleep(100);
    }
    return 0;
}

int PrivatePipeWire::connectRemote() const {
    const QByteArray path = QFile::encodeName(folder_.filePath(QStringLiteral("runtime/pipewire-0")));
    sockaddr_un address{};
    // The path must be shorter than sun_path so the zero-filled address keeps a terminating NUL; a
    // longer path returns -1.
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // SOCK_CLOEXEC keeps the descriptor out of processes the test starts later.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
