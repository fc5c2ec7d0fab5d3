#include "platform/windows/WindowsBackends.h"

// Window hints and the session's kind stay absent: the toolkit's tool windows are already out of the taskbar,
// and every tool may read the keyboard and place its windows itself, as in an X11 session.
OsServices makeNativeOsServices(const std::string& programFolder, const std::string&) {
    OsServices os;
    os.commands = makeWindowsCommandRunner();
    os.urls = makeWindowsUrlOpener();
    os.codec = makeGbkCodec();
    os.dataFolder = makeDataFolderFor(programFolder, userDataRoot());
    os.cdTray = makeWindowsCdTray();
    os.ipAddresses = makeWindowsIpAddressTable();
    os.management = makeWindowsManagementService();
    os.registry = makeWindowsRegistryLookup(os.codec);
    os.displayModes = makeWindowsDisplayModes();
    os.keyState = makeWindowsKeyState();
    os.random = makeWindowsRandomSource();
    os.screenCapture = makeWindowsScreenCapture();
    return os;
}
