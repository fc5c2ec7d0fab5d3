#pragma once

#include "platform/ManagementService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class PciNames;

// The machine as the Linux backend of the management service reads it: every file below a root folder
// ("/" for this machine, a fixture tree in tests), plus the user the facts are about.
struct LinuxHardwareRoot {
    std::string root = "/";
    uid_t uid = 0;
    // The PCI device names shared by the queries of one batch; without them each name is looked up alone.
    std::shared_ptr<PciNames> pciNames = nullptr;

    std::string path(const std::string& absolute) const; // root + absolute
    std::optional<std::string> read(const std::string& absolute) const;
    std::string readTrimmed(const std::string& absolute) const;             // "" when missing
    std::vector<std::string> list(const std::string& absoluteFolder) const; // entry names, sorted
    bool exists(const std::string& absolute) const;
    // The absolute path (inside the root) that a sysfs link or folder resolves to; "" when it does not.
    std::string resolve(const std::string& absolute) const;
    // Properties of a device in the udev database ("E:KEY=value" lines of /run/udev/data/<id>).
    std::map<std::string, std::string> udevProperties(const std::string& id) const;
};

// Names of a root's PCI devices; the name sources open at the first name needed and close with the object.
std::shared_ptr<PciNames> makePciNames(const LinuxHardwareRoot& root);
// Vendor and device name of a PCI device from the PCI ID database ("Intel Corporation UHD Graphics 630");
// "" when the database does not name it.
std::string pciDeviceName(const LinuxHardwareRoot& root, unsigned vendor, unsigned device);
// Name of the PCI device at or above a sysfs device folder; "" when there is none.
std::string pciNameAbove(const LinuxHardwareRoot& root, const std::string& deviceFolder);

// One function per management class.
std::vector<ManagementInstance> linuxBaseBoards(const LinuxHardwareRoot& root);
std::vector<ManagementInstance> linuxProcessors(const LinuxHardwareRoot& root);
std::vector<ManagementInstance> linuxPhysicalMemory(const LinuxHardwareRoot& root);
std::vector<ManagementInstance> linuxDiskDrives(const LinuxHardwareRoot& root);
std::vector<ManagementInstance> linuxVideoControllers(const LinuxHardwareRoot& root);
std::vector<ManagementInstance> linuxNetworkAdapters(const LinuxHardwareRoot& root);
std::vector<ManagementInstance> linuxComputerSystems(const LinuxHardwareRoot& root);

// Memory modules from an SMBIOS table (type 17 records): the size of each installed module, in bytes.
std::vector<uint64_t> smbiosMemoryModuleSizes(const std::string& table);

std::shared_ptr<ManagementService> makeLinuxManagementService(const LinuxHardwareRoot& root);
