#include "tests/fakes/FakeServices.h"

#include "platform/DataFolders.h"
#include "tests/fakes/DataCopy.h"
#include "tests/fakes/TestFiles.h"
#include "tests/fakes/TestPaths.h"

#include <QTest>

// Builds the test's Services from a fresh temporary data folder and the fakes held as members, so
// a test reaches through services the same fake objects it inspects directly. writeData puts files
// into that folder.
FakeServices::FakeServices(bool copyInstalledData) {
    // Without its own folder a test would write into the working folder: stop instead.
    if (!dataDir.isValid())
        qFatal("no temporary data folder: %s", qPrintable(dataDir.errorString()));
    if (copyInstalledData) {
        // A failed copy fails the running test with the reason; the test goes on with what was copied.
        const QString error = copyDataFolder(installedDataFolder(), dataDir.path());
        if (!error.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("installed data not copied: ") + error), __FILE__,
                         __LINE__);
    }
    services.os.commands = commands;
    services.os.urls = urls;
    services.os.codec = makeGbkCodec();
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
    services.ui.programs = programs;
    services.musicPlayerProgram = QStringLiteral("qinghe-toolbox-player");
    // The program folder is the temporary data folder as well, so both point into the one
    // directory that dataDir removes with this object.
    services.programFolder = dataDir.path();
}

// A failed write only logs a warning and does not fail the test.
void FakeServices::writeData(const QString& relative, const QByteArray& bytes) const {
    if (!writeTestFile(dataPath(relative), bytes))
        qWarning("could not write the test file %s", qPrintable(dataPath(relative)));
}
