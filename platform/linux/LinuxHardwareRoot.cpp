/*
 * Maps every absolute path onto a root folder and answers reads, trimmed reads, sorted listings,
 * existence checks, link resolution and udev record parsing through that prefix, so the same
 * queries run on this machine or on a fixture tree. Failures give empty results rather than
 * errors.
 */
#include "platform/linux/LinuxHardware.h"
#include "platform/linux/SystemFacts.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::string LinuxHardwareRoot::path(const std::string& absolute) const {
    if (root.empty() || root == "/")
        return absolute;
    // Drops one trailing slash, so a root of "/tmp/fx/" plus "/proc/x" gives "/tmp/fx/proc/x".
    return (root.back() == '/' ? root.substr(0, root.size() - 1) : root) + absolute;
}

std::optional<std::string> LinuxHardwareRoot::read(const std::string& absolute) const {
    return readWholeFile(path(absolute));
}

std::string LinuxHardwareRoot::readTrimmed(const std::string& absolute) const {
    std::string text = read(absolute).value_or(std::string());
    // A zero byte counts as blank, so a value ending in NUL trims the same way as one ending in a
    // newline.
    const auto notBlank = [](unsigned char c) { return !std::isspace(c) && c != '\0'; };
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    return text;
}

std::vector<std::string> LinuxHardwareRoot::list(const std::string& absoluteFolder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list; an error partway through keeps the names
    // read so far.
    for (fs::directory_iterator it(path(absoluteFolder), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool LinuxHardwareRoot::exists(const std::string& absolute) const {
    std::error_code ec;
    return fs::exists(path(absolute), ec);
}

std::string LinuxHardwareRoot::resolve(const std::string& absolute) const {
    std::error_code ec;
    const fs::path real = fs::canonical(path(absolute), ec);
    if (ec)
        return {};
    // Canonicalizes the root as well, so a root reached through a symlink still matches; a target
    // outside the root gives "".
    const std::string base = root.empty() || root == "/" ? std::string() : fs::canonical(root, ec).string();
    if (ec)
        return {};
    const std::string text = real.string();
    if (text.compare(0, base.size(), base) != 0)
        return {};
    return base.empty() ? text : text.substr(base.size());
}

std::map<std::string, std::string> LinuxHardwareRoot::udevProperties(const std::string& id) const {
    std::map<std::string, std::string> properties;
    std::istringstream lines(read("/run/udev/data/" + id).value_or(std::string()));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        // Only "E:" lines count, and the key is the text between "E:" and the first '=':
        // "E:ID_MODEL=X" maps ID_MODEL to X.
        if (line.rfind("E:", 0) == 0 && equals != std::string::npos)
            properties[line.substr(2, equals - 2)] = line.substr(equals + 1);
    }
    return properties;
}
