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

bool isThisMachine(const LinuxHardwareRoot& root) {
    return root.root.empty() || root.root == "/";
}

// libpci finds this machine's list itself (compressed or not); a fixture tree is named only by its own.
std::string idsFileOf(const LinuxHardwareRoot& root) {
    return isThisMachine(root) ? std::string() : root.path("/usr/share/misc/pci.ids");
}

struct UdevUnref {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_hwdb* hwdb) const { udev_hwdb_unref(hwdb); }
};
} // namespace

// This machine asks udev's database first (compiled, it opens without parsing); a fixture tree only
// its own files, so its names are the same on every machine. Each source is opened at the first name
// that needs it and stays open for the other devices of the same batch.
class PciNames {
public:
    explicit PciNames(const LinuxHardwareRoot& root)
        : thisMachine_(isThisMachine(root)), list_(idsFileOf(root)) {}

    std::string name(unsigned vendor, unsigned device) {
        const std::string fromHwdb = thisMachine_ ? hwdbName(vendor, device) : std::string();
        return fromHwdb.empty() ? list_.name(vendor, device) : fromHwdb;
    }

private:
    udev_hwdb* hwdb() {
        if (!hwdbOpened_) {
            hwdbOpened_ = true;
            context_.reset(udev_new());
            if (context_)
                hwdb_.reset(udev_hwdb_new(context_.get()));
        }
        return hwdb_.get();
    }

    std::string hwdbName(unsigned vendor, unsigned device) {
        if (!hwdb())
            return {};
        char modalias[32];
        std::snprintf(modalias, sizeof modalias, "pci:v%08Xd%08X", vendor, device);
        std::string vendorName, deviceName;
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_hwdb_get_properties_list_entry(hwdb(), modalias, 0)) {
            const std::string key = udev_list_entry_get_name(entry);
            if (key == "ID_VENDOR_FROM_DATABASE")
                vendorName = udev_list_entry_get_value(entry);
            else if (key == "ID_MODEL_FROM_DATABASE")
                deviceName = udev_list_entry_get_value(entry);
        }
        return vendorName.empty() || deviceName.empty() ? std::string() : vendorName + " " + deviceName;
    }

    const bool thisMachine_;
    bool hwdbOpened_ = false;
    std::unique_ptr<udev, UdevUnref> context_;
    std::unique_ptr<udev_hwdb, UdevUnref> hwdb_; // declared after its context: released before it
    PciNameList list_;
};

std::shared_ptr<PciNames> makePciNames(const LinuxHardwareRoot& root) {
    return std::make_shared<PciNames>(root);
}

std::string pciDeviceName(const LinuxHardwareRoot& root, unsigned vendor, unsigned device) {
    return (root.pciNames ? root.pciNames : makePciNames(root))->name(vendor, device);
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
