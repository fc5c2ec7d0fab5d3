/*
 * Answers management-class queries on Linux by mapping a fixed set of Windows class names to
 * functions that read a hardware root folder. instancesOf looks the lowercased name up in that
 * table and runs the matching reader on a copy of the root that carries PCI names. beginBatch
 * hands out a batch that owns one shared PciNames set, while the service keeps only a weak
 * reference to it. Queries made while any batch is alive reuse those names; queries made outside a
 * batch build names of their own.
 */
#include "platform/Logging.h"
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
        // Matching ignores case, so "Win32_Processor" finds the processor reader. An unknown name
        // returns nullopt, which callers can tell apart from a class that has no instances.
        const std::string wanted = asciiLower(className);
        for (const auto& [name, read] : classes)
            if (wanted == name) {
                std::vector<ManagementInstance> instances = read(rootForQuery());
                qCDebug(lcDetection, "%s: %zu found", className.c_str(), instances.size());
                return instances;
            }
        qCWarning(lcDetection, "no such class here: %s", className.c_str());
        return std::nullopt;
    }

    std::unique_ptr<QueryBatch> beginBatch() override {
        // A new names set is built only when no earlier batch still holds one. As long as any
        // batch lives, later batches share its set.
        std::shared_ptr<PciNames> names = batchNames_.lock();
        if (!names) {
            names = makePciNames(root_);
            batchNames_ = names;
        }
        return std::make_unique<SharedNames>(std::move(names));
    }

private:
    // The PCI names of a batch live as long as the last batch that holds them.
    struct SharedNames : QueryBatch {
        explicit SharedNames(std::shared_ptr<PciNames> names) : names(std::move(names)) {}
        std::shared_ptr<PciNames> names;
    };

    // The root with the names of the open batch, or with names of its own for a query outside one.
    LinuxHardwareRoot rootForQuery() const {
        LinuxHardwareRoot root = root_;
        // This gives null when no batch is alive, and then the query parses the names on its own.
        root.pciNames = batchNames_.lock();
        if (!root.pciNames)
            root.pciNames = makePciNames(root_);
        return root;
    }

    LinuxHardwareRoot root_;
    std::weak_ptr<PciNames> batchNames_;
};
} // namespace

std::shared_ptr<ManagementService> makeLinuxManagementService(const LinuxHardwareRoot& root) {
    return std::make_shared<LinuxManagementService>(root);
}

std::shared_ptr<ManagementService> makeLinuxManagementService(const std::string& rootFolder) {
    // The root pairs the folder with the real user id of this process.
    return makeLinuxManagementService(LinuxHardwareRoot{rootFolder, getuid()});
}
