// The two values that locate the System Information tool, answered from this desktop:
// "Shared Tools\MSINFO\PATH" names the desktop's own system-information program found on PATH, and
// "Shared Tools Location\MSINFO" a folder known to hold one outside PATH (Flatpak and Snap exports).
#include "platform/Logging.h"
#include "platform/ManagementService.h"
#include "platform/linux/Desktop.h"
#include "platform/linux/EnvironmentPath.h"
#include "platform/linux/LinuxBackends.h"

#include <cstdlib>
#include <unistd.h>

namespace {
// A desktop paired with the argv that starts its information tool. argv[0] is looked up on PATH,
// and the remaining words are appended unquoted.
struct InfoProgram {
    StandIn::Desktop desktop;
    std::vector<std::string> argv;
};

// Order matters: after the running desktop's entries, the others are tried in this order.
const std::vector<InfoProgram>& infoPrograms() {
    static const std::vector<InfoProgram> programs = {
        {StandIn::Desktop::Gnome, {"gnome-control-center", "info-overview"}},
        {StandIn::Desktop::Kde, {"kinfocenter"}},
        {StandIn::Desktop::Xfce, {"xfce4-about"}},
        {StandIn::Desktop::Any, {"hardinfo"}},
    };
    return programs;
}

// Program names of system-information tools as they appear in an export folder.
const std::vector<std::string>& folderPrograms() {
    static const std::vector<std::string> names = {"kinfocenter", "org.kde.kinfocenter", "hardinfo",
                                                   "xfce4-about", "io.missioncenter.MissionCenter"};
    return names;
}

// The search order is the user's Flatpak exports (only when HOME yields a path), then the system
// Flatpak exports, then Snap.
std::vector<std::string> knownFolders() {
    const std::string home = absolutePathFromEnvironment("HOME");
    std::vector<std::string> folders;
    if (!home.empty())
        folders.push_back(home + "/.local/share/flatpak/exports/bin");
    folders.push_back("/var/lib/flatpak/exports/bin");
    folders.push_back("/snap/bin");
    return folders;
}

// access with X_OK judges executability for the real user id.
bool isExecutable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// Only a space triggers quoting: "/opt/my tools/x" becomes "\"/opt/my tools/x\"".
std::string quoted(const std::string& argument) {
    return argument.find(' ') == std::string::npos ? argument : "\"" + argument + "\"";
}

// The registry compares key and value names without regard to case.
bool sameName(const std::string& a, const char* b) {
    return asciiLower(a) == asciiLower(b);
}

class LinuxRegistryLookup : public RegistryLookup {
public:
    std::optional<RegistryValue> queryValue(uint32_t rootKey, const std::string& keyPath,
                                            const std::string& valueName) override {
        // Only HKEY_LOCAL_MACHINE is answered. Any other key/value pair under it leaves text
        // empty, which logs a warning and returns nullopt.
        if (rootKey != HKEY_LOCAL_MACHINE_ROOT)
            return std::nullopt;
        std::string text;
        if (sameName(keyPath, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO") && sameName(valueName, "PATH"))
            text = infoProgramCommandLine();
        else if (sameName(keyPath, "SOFTWARE\\Microsoft\\Shared Tools Location") &&
                 sameName(valueName, "MSINFO"))
            text = folderHoldingInfoProgram();
        if (text.empty()) {
            qCWarning(lcDetection, "no system information program answers %s\\%s", keyPath.c_str(),
                      valueName.c_str());
            return std::nullopt;
        }
        // For example, "/usr/bin/kinfocenter" is returned as 21 bytes, 20 characters plus the
        // zero.
        return RegistryValue{1, text + std::string(1, '\0')}; // REG_SZ, stored with its terminating zero
    }

    // A known information program found executable in the folder wins. Otherwise the Windows name
    // is kept with its leading slashes and backslashes removed: "\msinfo32.exe" in "/snap/bin"
    // gives "/snap/bin/msinfo32.exe". Inner backslashes stay.
    std::string fileInFolder(const std::string& folder, const std::string& windowsFileName) override {
        for (const std::string& name : folderPrograms())
            if (isExecutable(folder + "/" + name))
                return folder + "/" + name;
        std::string name = windowsFileName;
        while (!name.empty() && (name.front() == '\\' || name.front() == '/'))
            name.erase(name.begin());
        return folder + "/" + name;
    }

    // F_OK checks existence only, not permissions.
    bool fileExists(const std::string& path) override { return access(path.c_str(), F_OK) == 0; }

private:
    // The running desktop's program first, then the others in table order.
    static std::string infoProgramCommandLine() {
        const StandIn::Desktop desktop = currentDesktop();
        // There are two passes: the first takes only the running desktop's entries, the second
        // takes the rest. So on KDE with both tools installed, kinfocenter wins over
        // gnome-control-center even though GNOME comes first in the table.
        for (const bool ownDesktop : {true, false})
            for (const InfoProgram& program : infoPrograms()) {
                if ((program.desktop == desktop) != ownDesktop)
                    continue;
                const std::string path = findOnPath(program.argv.front());
                if (path.empty())
                    continue;
                // Only the path is quoted; extra arguments are appended as they are, giving for
                // example "/usr/bin/gnome-control-center info-overview".
                std::string commandLine = quoted(path);
                for (size_t i = 1; i < program.argv.size(); ++i)
                    commandLine += " " + program.argv[i];
                return commandLine;
            }
        return {};
    }

    // Returns the first folder, in knownFolders order, that holds any listed program; it returns
    // the folder, not the program.
    static std::string folderHoldingInfoProgram() {
        for (const std::string& folder : knownFolders())
            for (const std::string& name : folderPrograms())
                if (isExecutable(folder + "/" + name))
                    return folder;
        return {};
    }
};
} // namespace

std::shared_ptr<RegistryLookup> makeLinuxRegistryLookup() {
    return std::make_shared<LinuxRegistryLookup>();
}
