#include "tests/fakes/FakeServices.h"

#include "platform/linux/LinuxBackends.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

FakeServices::FakeServices(bool copyInstalledData) {
    if (copyInstalledData) {
        const QString source = qEnvironmentVariable("QH_DATA_DIR");
        QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-r"), source + QStringLiteral("/."), dataDir.path()});
    }
    services.os.commands = commands;
    services.os.urls = urls;
    services.os.codec = makeIconvAnsiCodec();
    services.os.dataFolder = makeLocalDataFolder(dataDir.path().toStdString());
    services.os.cdTray = cdTray;
    services.os.ipAddresses = ipAddresses;
    services.os.management = management;
    services.os.registry = registry;
    services.os.displayModes = displayModes;
    services.os.keyState = keyState;
    services.os.random = random;
    services.os.screenCapture = screenCapture;
    services.ui.messages = messages;
    services.ui.clipboard = clipboard;
    services.ui.clock = clock;
}

void FakeServices::writeData(const QString& relative, const QByteArray& bytes) const {
    const QString path = dataPath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}
