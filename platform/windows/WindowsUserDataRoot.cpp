#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

// The roaming application data of the user (%APPDATA%), as the system names it.
std::string userDataRoot() {
    PWSTR folder = nullptr;
    std::string root;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder)) && folder && *folder)
        root = utf8FromWide(folder) + "\\qinghe-toolbox";
    CoTaskMemFree(folder);
    return root;
}
