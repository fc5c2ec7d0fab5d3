/*
 * Turns the text of /proc/self/mounts and /proc/net/route into a list of mount points and a
 * default IPv4 gateway. Each fact has a form that parses given text and a form that reads the live
 * file and hands it on. An unreadable file becomes empty text, so mountedDrives then gives just
 * "/" and defaultGateway gives "".
 */
#include "platform/linux/SystemFacts.h"

#include <algorithm>
#include <sstream>

std::string readTextFile(const std::string& path) {
    return readWholeFile(path).value_or(std::string());
}

namespace {
// /proc/self/mounts writes blanks and other specials as octal escapes (\040).
std::string unescapeMountField(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash needs three more characters after it to be an escape; otherwise it is copied
        // as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                // Base 8: "\040" gives 32, a blank. The extra three steps plus the loop's own step
                // pass over the backslash and its digits.
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

bool isHiddenSystemMount(const std::string& mountPoint) {
    static const char* prefixes[] = {"/boot", "/proc", "/sys", "/dev", "/run/user", "/snap", "/var/lib"};
    for (const char* p : prefixes) {
        const std::string prefix = p;
        // Matches the prefix itself or anything below it: "/dev/shm" is hidden, but "/devices" is
        // not.
        if (mountPoint == prefix || mountPoint.rfind(prefix + "/", 0) == 0)
            return true;
    }
    return false;
}
} // namespace

std::vector<std::string> mountedDrives(const std::string& procMounts) {
    // "/" comes first even when the text has no line for it; a later line for "/" is dropped as a
    // duplicate.
    std::vector<std::string> drives = {"/"};
    std::istringstream lines(procMounts);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        // A line with fewer than two fields is skipped.
        if (!(fields >> device >> mountPoint))
            continue;
        // Only devices under /dev/ count, and loop devices are left out.
        if (device.rfind("/dev/", 0) != 0 || device.rfind("/dev/loop", 0) == 0)
            continue;
        // Unescaped before the checks, so the hidden prefixes and the duplicate test compare the
        // real path.
        mountPoint = unescapeMountField(mountPoint);
        if (isHiddenSystemMount(mountPoint))
            continue;
        if (std::find(drives.begin(), drives.end(), mountPoint) == drives.end())
            drives.push_back(mountPoint);
    }
    return drives;
}

std::vector<std::string> mountedDrives() {
    return mountedDrives(readTextFile("/proc/self/mounts"));
}

std::string defaultGateway(const std::string& procNetRoute) {
    std::istringstream lines(procNetRoute);
    std::string line;
    // The first line holds column names and is dropped unread.
    std::getline(lines, line); // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway;
        if (!(fields >> iface >> destination >> gateway))
            continue;
        // A zero destination marks the default route; a zero gateway means it has no gateway, so
        // the search goes on.
        if (destination != "00000000" || gateway == "00000000")
            continue;
        // The kernel prints the address as a host-order hexadecimal number of a network-order value.
        const unsigned long value = std::stoul(gateway, nullptr, 16);
        std::ostringstream dotted;
        // The low byte comes first: the field "0101A8C0" is 0x0101A8C0, which prints as
        // 192.168.1.1.
        dotted << (value & 0xff) << '.' << ((value >> 8) & 0xff) << '.' << ((value >> 16) & 0xff) << '.'
               << ((value >> 24) & 0xff);
        return dotted.str();
    }
    // Empty when no line qualifies, including on empty text.
    return {};
}

std::string defaultGateway() {
    return defaultGateway(readTextFile("/proc/net/route"));
}
