#include "platform/linux/LinuxHardware.h"

#include "platform/linux/PciNameList.h"

#include <libudev.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace {
unsigned hexNumber(const std::string& text) {
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// udev's hardware database holds the same names, compiled into a file that opens without parsing
// (libpci parses the whole text list first, which costs tens of milliseconds).
std::string hwdbName(unsigned vendor, unsigned device) {
    udev* context = udev_new();
    if (!context)
        return {};
    std::string vendorName, deviceName;
    if (udev_hwdb* hwdb = udev_hwdb_new(context)) {
        char modalias[32];
        std::snprintf(modalias, sizeof modalias, "pci:v%08Xd%08X", vendor, device);
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_hwdb_get_properties_list_entry(hwdb, modalias, 0)) {
            const std::string key = udev_list_entry_get_name(entry);
            if (key == "ID_VENDOR_FROM_DATABASE")
                vendorName = udev_list_entry_get_value(entry);
            else if (key == "ID_MODEL_FROM_DATABASE")
                deviceName = udev_list_entry_get_value(entry);
        }
        udev_hwdb_unref(hwdb);
    }
    udev_unref(context);
    return vendorName.empty() || deviceName.empty() ? std::string() : vendorName + " " + deviceName;
}

// The text list through libpci: never the network; a fixture tree only its own pci.ids.
std::string pciIdsName(const LinuxHardwareRoot& root, unsigned vendor, unsigned device) {
    const bool thisMachine = root.root.empty() || root.root == "/";
    return PciNameList(thisMachine ? std::string() : root.path("/usr/share/misc/pci.ids"))
        .name(vendor, device);
}
} // namespace

// This machine asks udev's database first; a fixture tree only its own files, so its names are the
// same on every machine.
std::string pciDeviceName(const LinuxHardwareRoot& root, unsigned vendor, unsigned device) {
    const bool thisMachine = root.root.empty() || root.root == "/";
    std::string name = thisMachine ? hwdbName(vendor, device) : std::string();
    return name.empty() ? pciIdsName(root, vendor, device) : name;
}

std::string pciNameAbove(const LinuxHardwareRoot& root, const std::string& deviceFolder) {
    static const std::regex pciAddress(R"([0-9a-f]{4}:[0-9a-f]{2}:[0-9a-f]{2}\.[0-7])");
    std::string folder = deviceFolder;
    while (folder.size() > 1) {
        const std::string name = folder.substr(folder.rfind('/') + 1);
        if (std::regex_match(name, pciAddress) && root.exists(folder + "/vendor"))
            return pciDeviceName(root, hexNumber(root.readTrimmed(folder + "/vendor")),
                                 hexNumber(root.readTrimmed(folder + "/device")));
        folder = folder.substr(0, folder.rfind('/'));
    }
    return {};
}
