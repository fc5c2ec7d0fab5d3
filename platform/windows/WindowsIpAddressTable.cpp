/*
 * Reads the IPv4 address, mask and broadcast address of each interface from IP Helper. read()
 * sizes a buffer with requiredSize() and fills it, then copies each row out, so callers never see
 * the system's table layout.
 */
#include "platform/Logging.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>
#include <winsock2.h>

#include <iphlpapi.h>

#include <algorithm>

namespace {
// The interface table of IP Helper, read in its own two steps: the size, then the table.
class WindowsIpAddressTable : public IpAddressTable {
public:
    std::optional<uint32_t> requiredSize() override {
        ULONG size = 0;
        // With no buffer and a size of 0, the needed byte count comes back in size beside
        // ERROR_INSUFFICIENT_BUFFER. Any other result but NO_ERROR gives nothing.
        const DWORD result = GetIpAddrTable(nullptr, &size, FALSE);
        if (result != ERROR_INSUFFICIENT_BUFFER && result != NO_ERROR) {
            qCWarning(lcDetection, "GetIpAddrTable: %s", systemErrorText(result).c_str());
            return std::nullopt;
        }
        return uint32_t(size);
    }

    std::optional<std::vector<IpAddressRow>> read() override {
        std::vector<unsigned char> buffer;
        DWORD result = ERROR_INSUFFICIENT_BUFFER;
        // The table may grow between the two calls: asked again with the size it gives then.
        for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
            const std::optional<uint32_t> size = requiredSize();
            if (!size)
                return std::nullopt;
            // The buffer is never smaller than the table's header, so dwNumEntries can be read
            // whatever size was reported.
            buffer.assign(std::max<size_t>(*size, sizeof(MIB_IPADDRTABLE)), 0);
            ULONG length = ULONG(buffer.size());
            result = GetIpAddrTable(reinterpret_cast<MIB_IPADDRTABLE*>(buffer.data()), &length, FALSE);
        }
        // A table still outgrowing the buffer after three tries arrives here as
        // ERROR_INSUFFICIENT_BUFFER and fails.
        if (result != NO_ERROR) {
            qCWarning(lcDetection, "GetIpAddrTable: %s", systemErrorText(result).c_str());
            return std::nullopt;
        }
        const auto* table = reinterpret_cast<const MIB_IPADDRTABLE*>(buffer.data());
        std::vector<IpAddressRow> rows;
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            const MIB_IPADDRROW& entry = table->table[i];
            rows.push_back({entry.dwAddr, entry.dwMask, entry.dwBCastAddr});
        }
        return rows;
    }
};
} // namespace

std::shared_ptr<IpAddressTable> makeWindowsIpAddressTable() {
    return std::make_shared<WindowsIpAddressTable>();
}
