/*
 * Builds the Linux set of native services, one backend per member. The URL opener and the CD tray
 * share the single command runner created first.
 */
#include "platform/linux/LinuxBackends.h"

OsServices makeNativeOsServices(const std::string& programFolder, const std::string& toolkitPlatform) {
    OsServices os;
    os.commands = makeLinuxCommandRunner();
    os.urls = makeLinuxUrlOpener(os.commands);
    os.codec = makeGbkCodec();
    os.dataFolder = makeDataFolderFor(programFolder, userDataRoot());
    os.cdTray = makeLinuxCdTray(os.commands);
    os.ipAddresses = makeLinuxIpAddressTable();
    os.management = makeLinuxManagementService("/");
    os.registry = makeLinuxRegistryLookup();
    os.keyState = makeLinuxKeyState();
    os.random = makeLinuxRandomSource();
    os.screenCapture = makeLinuxScreenCapture();
    os.windowHints = makeLinuxWindowHints();
    os.session = makeLinuxSessionInfo(toolkitPlatform);
    // Display modes take the session object, so the session is created before them.
    os.displayModes = makeLinuxDisplayModes(os.session);
    return os;
}
