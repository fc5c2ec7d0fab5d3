#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"

#include <cerrno>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {
// Every IPv4 address of every interface, in the order the kernel lists them, with its mask and the
// interface's broadcast address (0.0.0.0 for an interface without one, such as the loopback).
class LinuxIpAddressTable : public IpAddressTable {
public:
    std::optional<uint32_t> requiredSize() override {
        const auto rows = read();
        if (!rows)
            return std::nullopt;
        return static_cast<uint32_t>(4 + 24 * rows->size());
    }

    std::optional<std::vector<IpAddressRow>> read() override {
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) {
            qCWarning(lcDetection, "getifaddrs: %s", errnoText(errno));
            return std::nullopt;
        }
        std::vector<IpAddressRow> rows;
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                continue;
            IpAddressRow row;
            row.address = ipv4Of(entry->ifa_addr);
            row.mask = ipv4Of(entry->ifa_netmask);
            if (entry->ifa_flags & IFF_BROADCAST)
                row.broadcast = ipv4Of(entry->ifa_broadaddr);
            rows.push_back(row);
        }
        freeifaddrs(list);
        return rows;
    }

private:
    // s_addr is already in network byte order, which is what the table holds.
    static uint32_t ipv4Of(const sockaddr* address) {
        if (!address || address->sa_family != AF_INET)
            return 0;
        return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr;
    }
};
} // namespace

std::shared_ptr<IpAddressTable> makeLinuxIpAddressTable() {
    return std::make_shared<LinuxIpAddressTable>();
}
