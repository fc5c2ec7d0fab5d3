// The computer-system object: host, machine type, maker, memory, domain, user and boot facts.
#include "platform/Logging.h"
#include "platform/linux/LinuxHardware.h"

#include <cstdlib>
#include <pwd.h>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Maps the kernel's machine name to a SystemType text: x86_64 gives "x64-based PC", i686
// "X86-based PC", and riscv64 "riscv64-based PC".
std::string systemType(const LinuxHardwareRoot& root) {
    std::string machine = root.readTrimmed("/proc/sys/kernel/arch");
    // uname describes the running machine, so it is consulted only when the root has no arch file.
    if (machine.empty()) {
        utsname names{};
        if (uname(&names) == 0)
            machine = names.machine;
    }
    if (machine == "x86_64")
        return "x64-based PC";
    if (machine == "aarch64")
        return "ARM64-based PC";
    if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86")
        return "X86-based PC";
    return machine.empty() ? std::string() : machine + "-based PC";
}

// The memory the kernel manages: its online memory blocks (whole sections, so 24 GiB reads as 24 GiB), else
// MemTotal, which leaves out what the kernel itself reserved.
std::optional<std::string> totalPhysicalMemory(const LinuxHardwareRoot& root) {
    const std::string memory = "/sys/devices/system/memory";
    // block_size_bytes is hex, so 8000000 is 128 MiB, and 192 online blocks give 24 GiB.
    const unsigned long long blockBytes =
        std::strtoull(root.readTrimmed(memory + "/block_size_bytes").c_str(), nullptr, 16);
    unsigned long long online = 0;
    // Counts only memoryN entries whose online file reads "1"; other entries in the folder are
    // ignored.
    for (const std::string& block : root.list(memory))
        if (block.rfind("memory", 0) == 0 && root.readTrimmed(memory + "/" + block + "/online") == "1")
            ++online;
    if (blockBytes > 0 && online > 0)
        return std::to_string(blockBytes * online);
    std::istringstream lines(root.read("/proc/meminfo").value_or(std::string()));
    std::string key;
    unsigned long long kilobytes = 0;
    // Reads a key word and skips the rest of its line; MemTotal is in kB, so 16303420 gives
    // 16694702080 bytes.
    while (lines >> key) {
        if (key == "MemTotal:" && lines >> kilobytes)
            return std::to_string(kilobytes * 1024);
        lines.ignore(1 << 16, '\n');
    }
    qCWarning(lcDetection, "no memory size in /sys/devices/system/memory or /proc/meminfo");
    return std::nullopt;
}

// The DNS domain as configured on the machine itself (no name lookup): the host name's suffix,
// else resolv.conf's "domain" line; "WORKGROUP", as Windows says, when there is none.
std::string domain(const LinuxHardwareRoot& root, const std::string& hostName) {
    // "pc1.lab.local" gives "lab.local"; a host name that ends in its only dot has no suffix.
    if (const size_t dot = hostName.find('.'); dot != std::string::npos && dot + 1 < hostName.size())
        return hostName.substr(dot + 1);
    std::istringstream lines(root.read("/etc/resolv.conf").value_or(std::string()));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string key, value;
        // The first "domain" line wins; "search" lines are not consulted.
        if (fields >> key >> value && key == "domain")
            return value;
    }
    return "WORKGROUP";
}

struct Account {
    std::string name;
    std::string fullName;
};

// The running machine asks the system's user database; a fixture tree its own passwd file.
Account account(const LinuxHardwareRoot& root) {
    Account account;
    if (root.root.empty() || root.root == "/") {
        passwd entry{}, *found = nullptr;
        char buffer[4096];
        // A failed lookup, or a fixed buffer too small for the entry, leaves the account empty.
        if (getpwuid_r(root.uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
            account = {found->pw_name, found->pw_gecos ? found->pw_gecos : ""};
    } else {
        std::istringstream lines(root.read("/etc/passwd").value_or(std::string()));
        std::string line;
        while (std::getline(lines, line)) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, ':');)
                fields.push_back(field);
            // Fields are name, password, uid, gid and GECOS; the first line whose uid matches is
            // used.
            if (fields.size() >= 5 && fields[2] == std::to_string(root.uid)) {
                account = {fields[0], fields[4]};
                break;
            }
        }
    }
    if (account.name.empty())
        qCWarning(lcDetection, "no user database entry for user %u", unsigned(root.uid));
    // Keeps only the first comma-separated GECOS field, the full name, and falls back to the login
    // name when it is empty.
    account.fullName = account.fullName.substr(0, account.fullName.find(','));
    if (account.fullName.empty())
        account.fullName = account.name;
    return account;
}

// Any rescue-style word makes the boot fail-safe, as in "quiet single" or
// "systemd.unit=rescue.target".
std::string bootupState(const std::string& commandLine) {
    std::istringstream words(commandLine);
    for (std::string word; words >> word;)
        if (word == "single" || word == "rescue" || word == "emergency" || word == "S" ||
            word.find("systemd.unit=rescue") == 0 || word.find("systemd.unit=emergency") == 0)
            return "Fail-safe boot";
    return "Normal boot";
}
} // namespace

std::vector<ManagementInstance> linuxComputerSystems(const LinuxHardwareRoot& root) {
    const std::string hostName = root.readTrimmed("/proc/sys/kernel/hostname");
    const Account user = account(root);
    // Kept as an optional, so an unreadable command line leaves SystemStartupOptions without a
    // value while an empty one still gives a one-item list.
    const auto commandLine = root.read("/proc/cmdline");
    std::string boot = commandLine.value_or(std::string());
    // Strips the trailing newline and spaces, so the option is the bare command line.
    while (!boot.empty() && (boot.back() == '\n' || boot.back() == ' '))
        boot.pop_back();

    ManagementInstance system;
    // Texts wrapped in nonEmpty pass no value when they are empty, while Domain and BootupState
    // always have one.
    system.set("Name", nonEmpty(hostName))
        .set("Status", "OK")
        .set("SystemType", nonEmpty(systemType(root)))
        .set("Manufacturer", nonEmpty(root.readTrimmed("/sys/class/dmi/id/sys_vendor")))
        .set("Model", nonEmpty(root.readTrimmed("/sys/class/dmi/id/product_name")))
        .set("TotalPhysicalMemory", totalPhysicalMemory(root))
        .set("Domain", domain(root, hostName))
        .set("UserName", nonEmpty(user.name))
        .set("BootupState", bootupState(boot))
        .set("PrimaryOwnerName", nonEmpty(user.fullName))
        .set("CreationClassName", "Win32_ComputerSystem")
        .set("Description", "AT/AT COMPATIBLE")
        // The options of the current boot, the kernel's command line.
        .setList("SystemStartupOptions",
                 commandLine ? std::optional<std::vector<std::string>>({boot}) : std::nullopt);
    return {system};
}
