#pragma once

#include "platform/DataFolders.h"
#include "platform/OsServices.h"

#include <string>
#include <vector>

// Factories of the Linux backend, one per service; each lives in its own file.
std::shared_ptr<CommandRunner> makeLinuxCommandRunner();
std::shared_ptr<UrlOpener> makeLinuxUrlOpener(std::shared_ptr<CommandRunner> commands);
// The user's writable data folder: $XDG_DATA_HOME/qinghe-toolbox, else ~/.local/share/qinghe-toolbox; "" when
// neither variable holds an absolute path.
std::string userDataRoot();
std::shared_ptr<CdTray> makeLinuxCdTray(std::shared_ptr<CommandRunner> commands);
std::shared_ptr<IpAddressTable> makeLinuxIpAddressTable();
std::shared_ptr<ManagementService> makeLinuxManagementService(const std::string& rootFolder);
std::shared_ptr<RegistryLookup> makeLinuxRegistryLookup();
std::shared_ptr<DisplayModes> makeLinuxDisplayModes(std::shared_ptr<SessionInfo> session);
std::shared_ptr<KeyState> makeLinuxKeyState();
std::shared_ptr<RandomSource> makeLinuxRandomSource();
std::shared_ptr<ScreenCapture> makeLinuxScreenCapture();
std::shared_ptr<WindowHints> makeLinuxWindowHints();
std::shared_ptr<SessionInfo> makeLinuxSessionInfo(const std::string& toolkitPlatform);
