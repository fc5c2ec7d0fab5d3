#pragma once

#include "platform/ui/Services.h"
#include "tests/fakes/FakeChildPrograms.h"
#include "tests/fakes/FakeDisplayModes.h"
#include "tests/fakes/FakeKeyState.h"
#include "tests/fakes/FakeOs.h"
#include "tests/fakes/FakeRandomSource.h"
#include "tests/fakes/FakeScreenCapture.h"
#include "tests/fakes/FakeSysinfo.h"
#include "tests/fakes/FakeUi.h"

#include <QTemporaryDir>

#include <memory>

// Services for tests: recording fakes, the real GBK codec, and a data folder in a temporary directory
// (optionally filled with a copy of the installed data).
struct FakeServices {
    explicit FakeServices(bool copyInstalledData = false);

    QTemporaryDir dataDir;
    std::shared_ptr<FakeCommandRunner> commands = std::make_shared<FakeCommandRunner>();
    std::shared_ptr<FakeUrlOpener> urls = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeCdTray> cdTray = std::make_shared<FakeCdTray>();
    std::shared_ptr<FakeIpAddressTable> ipAddresses = std::make_shared<FakeIpAddressTable>();
    std::shared_ptr<FakeManagementService> management = std::make_shared<FakeManagementService>();
    std::shared_ptr<FakeRegistryLookup> registry = std::make_shared<FakeRegistryLookup>();
    std::shared_ptr<FakeDisplayModes> displayModes = std::make_shared<FakeDisplayModes>();
    std::shared_ptr<FakeKeyState> keyState = std::make_shared<FakeKeyState>();
    std::shared_ptr<FakeRandomSource> random = std::make_shared<FakeRandomSource>();
    std::shared_ptr<FakeScreenCapture> screenCapture = std::make_shared<FakeScreenCapture>();
    std::shared_ptr<FakeMessageBox> messages = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeChildPrograms> programs = std::make_shared<FakeChildPrograms>(); // the music player's
    Services services;

    QString dataPath(const QString& relative) const { return services.dataPath(relative); }
    // Writes a file of the data folder (creating its folders), bytes as given.
    void writeData(const QString& relative, const QByteArray& bytes) const;
};
