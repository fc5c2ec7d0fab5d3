#pragma once

#include "platform/AnsiCodec.h"
#include "platform/CdTray.h"
#include "platform/CommandRunner.h"
#include "platform/DataFolder.h"
#include "platform/DesktopNotifier.h"
#include "platform/DisplayModes.h"
#include "platform/GlobalShortcut.h"
#include "platform/IpAddressTable.h"
#include "platform/KeyState.h"
#include "platform/ManagementService.h"
#include "platform/RandomSource.h"
#include "platform/RegistryLookup.h"
#include "platform/ScreenCapture.h"
#include "platform/SessionKind.h"
#include "platform/UrlOpener.h"
#include "platform/WindowActivation.h"
#include "platform/WindowHints.h"

#include <memory>

// The operating system as the program sees it. main() builds the real backend, tests build fakes.
struct OsServices {
    std::shared_ptr<CommandRunner> commands;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<AnsiCodec> codec;
    std::shared_ptr<DataFolder> dataFolder;
    std::shared_ptr<CdTray> cdTray;
    std::shared_ptr<IpAddressTable> ipAddresses;
    std::shared_ptr<ManagementService> management;
    std::shared_ptr<RegistryLookup> registry;
    std::shared_ptr<DisplayModes> displayModes;
    std::shared_ptr<KeyState> keyState;
    std::shared_ptr<RandomSource> random;
    std::shared_ptr<ScreenCapture> screenCapture;
    std::shared_ptr<WindowHints> windowHints; // may be absent: nothing to tell
    std::shared_ptr<SessionInfo> session;     // may be absent: an unknown kind of session
    // May be absent: the desktop has no notification server.
    std::shared_ptr<DesktopNotifier> desktopNotifier;
    // May be absent: the desktop reports no keys.
    std::shared_ptr<GlobalShortcut> globalShortcut;
    // May be absent: the toolkit's own raising of a window is all there is.
    std::shared_ptr<WindowActivation> windowActivation;
};

// The backend of the machine the program was built for; the data folder is chosen from the program's folder.
// toolkitPlatform: the toolkit's windowing backend the program runs on ("xcb", "wayland"…).
OsServices makeNativeOsServices(const std::string& programFolder, const std::string& toolkitPlatform = {});
