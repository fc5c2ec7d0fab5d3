#include "platform/linux/LinuxBackends.h"
#include "platform/linux/LinuxHardware.h"

#include <unistd.h>

namespace {
class LinuxManagementService : public ManagementService {
public:
    explicit LinuxManagementService(LinuxHardwareRoot root) : root_(std::move(root)) {}

    std::optional<std::vector<ManagementInstance>> instancesOf(const std::string& className) override {
        using Reader = std::vector<ManagementInstance> (*)(const LinuxHardwareRoot&);
        static const std::pair<const char*, Reader> classes[] = {
            {"win32_baseboard", linuxBaseBoards},
            {"win32_processor", linuxProcessors},
            {"win32_physicalmemory", linuxPhysicalMemory},
            {"win32_diskdrive", linuxDiskDrives},
            {"win32_videocontroller", linuxVideoControllers},
            {"win32_networkadapter", linuxNetworkAdapters},
            {"win32_computersystem", linuxComputerSystems},
        };
        const std::string wanted = asciiLower(className);
        for (const auto& [name, read] : classes)
            if (wanted == name)
                return read(root_);
        return std::nullopt;
    }

private:
    LinuxHardwareRoot root_;
};
} // namespace

std::shared_ptr<ManagementService> makeLinuxManagementService(const LinuxHardwareRoot& root) {
    return std::make_shared<LinuxManagementService>(root);
}

std::shared_ptr<ManagementService> makeLinuxManagementService(const std::string& rootFolder) {
    return makeLinuxManagementService(LinuxHardwareRoot{rootFolder, getuid()});
}
