#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The machine's IPv4 address table. Each value is in network byte order (first octet in the
// lowest-addressed byte), as the platform's table holds it.
struct IpAddressRow {
    uint32_t address = 0;
    uint32_t mask = 0;
    uint32_t broadcast = 0; // Windows holds a flag here (1); Linux the interface's broadcast address or 0
};

// Read in the platform's two steps: first the size the table needs, then the table itself.
class IpAddressTable {
public:
    virtual ~IpAddressTable() = default;
    // Bytes the table needs (4 + 24 per row); std::nullopt when the service cannot be called.
    virtual std::optional<uint32_t> requiredSize() = 0;
    // The rows; std::nullopt when the read fails.
    virtual std::optional<std::vector<IpAddressRow>> read() = 0;
};
