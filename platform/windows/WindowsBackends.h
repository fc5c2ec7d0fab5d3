#pragma once

#include "platform/DataFolders.h"
#include "platform/OsServices.h"

#include <string>

// Factories of the Windows backend, one per service; each lives in its own file.
std::shared_ptr<CommandRunner> makeWindowsCommandRunner();
std::shared_ptr<UrlOpener> makeWindowsUrlOpener();
// The user's writable data folder: %APPDATA%\qinghe-toolbox; "" when the system does not name one.
std::string userDataRoot();
std::shared_ptr<CdTray> makeWindowsCdTray();
std::shared_ptr<IpAddressTable> makeWindowsIpAddressTable();
std::shared_ptr<ManagementService> makeWindowsManagementService();
std::shared_ptr<RegistryLookup> makeWindowsRegistryLookup(std::shared_ptr<AnsiCodec> codec);
std::shared_ptr<DisplayModes> makeWindowsDisplayModes();
std::shared_ptr<KeyState> makeWindowsKeyState();
std::shared_ptr<RandomSource> makeWindowsRandomSource();
std::shared_ptr<ScreenCapture> makeWindowsScreenCapture();
