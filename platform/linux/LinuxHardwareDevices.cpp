// Hardware classes of the management service, read from sysfs, procfs and the udev database.
#include "platform/Logging.h"
#include "platform/linux/LinuxHardware.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {
// Strips spaces, tabs and line ends from both ends; text that is all blank becomes an empty
// string.
std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Turns "" into no value, so callers can pass a missing value instead of an empty text.
std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Parses hexadecimal with strtoul, so a leading "0x" is accepted and text without digits gives 0:
// "0x030000" gives 0x30000.
unsigned hexNumber(const std::string& text) {
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// udev writes unsafe characters of ID_MODEL_ENC as \xNN.
std::string decodeUdevEncoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Decodes only a complete four-character escape, so "\x20" becomes a space; a "\x" too
        // close to the end is copied as it stands.
        if (text.compare(i, 2, "\\x") == 0 && i + 4 <= text.size()) {
            out.push_back(static_cast<char>(hexNumber(text.substr(i + 2, 2))));
            // Skips the rest of the escape; with the loop's ++i, reading resumes just after the
            // two hex digits.
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}
} // namespace

// Gives one base-board instance with the board's product name, or none when neither DMI nor the
// device tree names it.
std::vector<ManagementInstance> linuxBaseBoards(const LinuxHardwareRoot& root) {
    std::string product = root.readTrimmed("/sys/class/dmi/id/board_name");
    if (product.empty()) // machines without SMBIOS (many ARM boards) name themselves in the device tree
        product = root.readTrimmed("/sys/firmware/devicetree/base/model");
    if (product.empty()) {
        qCWarning(lcDetection, "no board name in /sys/class/dmi/id/board_name or the device tree's model");
        return {};
    }
    return {ManagementInstance().set("Product", product)};
}

// One instance per physical package, named by the CPUID brand string.
std::vector<ManagementInstance> linuxProcessors(const LinuxHardwareRoot& root) {
    // Holds one entry per package in first-seen order; blocks without a "physical id" all share
    // the empty id, so they collapse into one entry.
    std::vector<std::pair<std::string, std::string>> packages; // physical id, name
    std::istringstream lines(root.read("/proc/cpuinfo").value_or(std::string()));
    std::string line, name, physicalId;
    // Runs at each blank line that ends a processor block, and once at the end; only the first
    // name per physical id is kept, so eight logical CPUs of one package give one instance.
    const auto flush = [&] {
        if (!name.empty() && std::none_of(packages.begin(), packages.end(),
                                          [&](const auto& p) { return p.first == physicalId; }))
            packages.emplace_back(physicalId, name);
        name.clear();
        physicalId.clear();
    };
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            flush();
            continue;
        }
        const std::string key = trim(line.substr(0, colon));
        // The value starts two characters after the colon, skipping ": "; a line that ends at the
        // colon or one character after it gives "".
        const std::string value = line.size() > colon + 2 ? line.substr(colon + 2) : std::string();
        // "model name" always replaces the name, while "cpu model" only fills a name not yet set
        // within the current block.
        if (key == "model name" || (key == "cpu model" && name.empty()))
            name = value;
        else if (key == "physical id")
            physicalId = value;
    }
    // Flushes the last block, which has no blank line after it when the file ends right there.
    flush();
    if (packages.empty())
        qCWarning(lcDetection, "/proc/cpuinfo names no processor (no \"model name\" or \"cpu model\")");
    std::vector<ManagementInstance> instances;
    for (const auto& package : packages)
        instances.push_back(ManagementInstance().set("Name", package.second));
    return instances;
}

// Walks the records in order: each has a type byte, a length byte and a formatted part of that
// length, followed by its string set.
std::vector<uint64_t> smbiosMemoryModuleSizes(const std::string& table) {
    std::vector<uint64_t> sizes;
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(table[at]); };
    // Reads a little-endian 16-bit value.
    const auto word = [&](size_t at) { return uint32_t(byte(at)) | uint32_t(byte(at + 1)) << 8; };
    size_t at = 0;
    while (at + 4 <= table.size()) {
        const uint8_t type = byte(at);
        const uint8_t length = byte(at + 1);
        // Stops at a malformed header (length below 4, or a record running past the end) or at the
        // end-of-table record, type 127.
        if (length < 4 || at + length > table.size() || type == 127)
            break;
        // A type 17 record needs at least 0x0E bytes to hold the size word at offset 0x0C.
        if (type == 17 && length >= 0x0E) {
            const uint32_t size = word(at + 0x0C);
            uint64_t bytes = 0;
            // 0x7FFF means the size sits in the 32-bit extended field at 0x1C, counted in MB:
            // 0x8000 there gives 32 GiB.
            if (size == 0x7FFF && length >= 0x20)
                bytes = uint64_t(word(at + 0x1C) | word(at + 0x1E) << 16) << 20; // extended size, MB
            else if (size != 0 && size != 0xFFFF)
                bytes = (size & 0x8000) ? uint64_t(size & 0x7FFF) << 10 : uint64_t(size) << 20;
            if (bytes)
                sizes.push_back(bytes);
        }
        // The formatted part is followed by its strings, ended by two zero bytes.
        size_t next = at + length;
        // Scans from the end of the formatted part for the double zero; a record without strings
        // has its two zeros right there.
        while (next + 1 < table.size() && !(table[next] == 0 && table[next + 1] == 0))
            ++next;
        // Skips the two terminating zeros; when no pair was found, at lands past the end and the
        // outer loop stops.
        at = next + 2;
    }
    return sizes;
}

// Installed modules: udev's copy of the SMBIOS memory devices (readable by every user), else the raw table.
std::vector<ManagementInstance> linuxPhysicalMemory(const LinuxHardwareRoot& root) {
    std::vector<ManagementInstance> modules;
    const auto dmi = root.udevProperties("+dmi:id");
    for (int n = 0; n < 256; ++n) { // systemd numbers the devices of all arrays in one sequence
        const std::string prefix = "MEMORY_DEVICE_" + std::to_string(n) + "_";
        const auto present = dmi.find(prefix + "PRESENT");
        const auto size = dmi.find(prefix + "SIZE");
        // Skips slots marked absent and slots without a size; a slot with no PRESENT key counts as
        // present, and udev's size text is passed on unchanged.
        if ((present != dmi.end() && present->second == "0") || size == dmi.end())
            continue;
        modules.push_back(ManagementInstance().set("Capacity", size->second));
    }
    // The raw table is read only when udev gave no module, so the two sources are never mixed.
    if (!modules.empty())
        return modules;
    for (const uint64_t bytes :
         smbiosMemoryModuleSizes(root.read("/sys/firmware/dmi/tables/DMI").value_or("")))
        modules.push_back(ManagementInstance().set("Capacity", std::to_string(bytes)));
    if (modules.empty())
        qCWarning(lcDetection, "no memory modules in udev's record of /sys/devices/virtual/dmi/id or in "
                               "/sys/firmware/dmi/tables/DMI (readable by root only)");
    return modules;
}

// Whole disks with a hardware device: no loop, RAM, compressed-RAM, optical or floppy devices, no partitions.
std::vector<ManagementInstance> linuxDiskDrives(const LinuxHardwareRoot& root) {
    std::vector<ManagementInstance> disks;
    for (const std::string& name : root.list("/sys/block")) {
        const std::string block = "/sys/block/" + name;
        // Filters by name prefix, so sda and nvme0n1 pass while loop0, zram0 and sr0 do not; a
        // disk without a device link is skipped as well.
        if (startsWith(name, "loop") || startsWith(name, "ram") || startsWith(name, "zram") ||
            startsWith(name, "sr") || startsWith(name, "fd") || !root.exists(block + "/device"))
            continue;
        // A block device's udev record is named "b" plus the major:minor pair from its dev file,
        // such as b8:0.
        const auto udev = root.udevProperties("b" + root.readTrimmed(block + "/dev"));
        std::string model;
        // ID_MODEL_ENC is preferred, decoded and trimmed; ID_MODEL is used only when it is absent.
        if (udev.count("ID_MODEL_ENC"))
            model = trim(decodeUdevEncoded(udev.at("ID_MODEL_ENC")));
        else if (udev.count("ID_MODEL"))
            model = udev.at("ID_MODEL");
        if (model.empty()) // NVMe controllers and SCSI devices name the model in sysfs
            model = root.readTrimmed(block + "/device/model");
        // As a last resort, the disk takes the name of the PCI device found by walking up from its
        // resolved device folder.
        if (model.empty())
            model = pciNameAbove(root, root.resolve(block + "/device"));
        if (model.empty())
            qCWarning(lcDetection, "no model for disk %s in udev, sysfs or the PCI names", name.c_str());
        // A disk without a model is still listed, with Model given no value.
        disks.push_back(ManagementInstance().set("Model", nonEmpty(model)));
    }
    return disks;
}

std::vector<ManagementInstance> linuxVideoControllers(const LinuxHardwareRoot& root) {
    std::vector<ManagementInstance> adapters;
    for (const std::string& address : root.list("/sys/bus/pci/devices")) {
        const std::string device = "/sys/bus/pci/devices/" + address;
        // The class file holds class, subclass and programming interface in one hex number; only
        // base class 03 is kept, as 0x030000 >> 16 = 3.
        if (hexNumber(root.readTrimmed(device + "/class")) >> 16 != 0x03) // display controllers
            continue;
        const unsigned vendor = hexNumber(root.readTrimmed(device + "/vendor"));
        const unsigned model = hexNumber(root.readTrimmed(device + "/device"));
        // Uses the batch's shared PciNames when the root carries one; otherwise the name sources
        // are opened for this one lookup.
        const std::string name = pciDeviceName(root, vendor, model);
        if (name.empty())
            qCWarning(lcDetection, "no name for display controller %s (%04x:%04x) in udev's or libpci's list",
                      address.c_str(), vendor, model);
        // A controller without a name is still listed, with both Description and Name given no
        // value.
        adapters.push_back(
            ManagementInstance().set("Description", nonEmpty(name)).set("Name", nonEmpty(name)));
    }
    return adapters;
}

// Network interfaces in the kernel's order, with connection names the way a Chinese Windows gives them:
// wired Ethernet ports with a device "本地连接", "本地连接 2", ...; wireless ones "无线网络连接", ...;
// virtual interfaces none. The loopback interface is not an adapter.
std::vector<ManagementInstance> linuxNetworkAdapters(const LinuxHardwareRoot& root) {
    struct Interface {
        int index;
        std::string name;
    };
    std::vector<Interface> interfaces;
    // Only entries that have a type file count as interfaces; ifindex sets the kernel's order, and
    // an unreadable one gives 0.
    for (const std::string& name : root.list("/sys/class/net"))
        if (root.exists("/sys/class/net/" + name + "/type"))
            interfaces.push_back(
                {std::atoi(root.readTrimmed("/sys/class/net/" + name + "/ifindex").c_str()), name});
    // The sort is stable, so interfaces with equal indexes keep the sorted name order from list().
    std::stable_sort(interfaces.begin(), interfaces.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });

    std::vector<ManagementInstance> adapters;
    int wired = 0, wireless = 0;
    for (const Interface& i : interfaces) {
        const std::string folder = "/sys/class/net/" + i.name;
        const std::string type = root.readTrimmed(folder + "/type");
        // ARPHRD type 772 is loopback and type 1 is Ethernet.
        if (type == "772") // loopback
            continue;
        const bool hasDevice = root.exists(folder + "/device");
        const bool isWireless = root.exists(folder + "/wireless") || root.exists(folder + "/phy80211");
        std::optional<std::string> connection;
        // Wireless is checked first because Wi-Fi interfaces also report type 1; counters rise
        // only for named adapters, so the second wired port becomes "本地连接 2".
        if (hasDevice && isWireless)
            connection = "无线网络连接" + (++wireless > 1 ? " " + std::to_string(wireless) : std::string());
        else if (hasDevice && type == "1")
            connection = "本地连接" + (++wired > 1 ? " " + std::to_string(wired) : std::string());

        std::string name;
        if (hasDevice)
            name = pciNameAbove(root, root.resolve(folder + "/device"));
        // Without a PCI name, udev's record n<ifindex> may give hardware-database names, with
        // vendor and model joined by a space.
        if (name.empty()) {
            const auto udev = root.udevProperties("n" + std::to_string(i.index));
            if (udev.count("ID_MODEL_FROM_DATABASE"))
                name = trim(
                    (udev.count("ID_VENDOR_FROM_DATABASE") ? udev.at("ID_VENDOR_FROM_DATABASE") + " " : "") +
                    udev.at("ID_MODEL_FROM_DATABASE"));
        }
        // Falls back to the interface's own name, such as eth0.
        if (name.empty())
            name = i.name;
        adapters.push_back(ManagementInstance().set("Name", name).set("NetConnectionID", connection));
    }
    return adapters;
}
