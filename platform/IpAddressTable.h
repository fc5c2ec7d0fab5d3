#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The machine's IPv4 address table. Each value is in network byte order (first octet in the
// lowest-addressed byte), as the platform's table holds it.
struct IpAddressRow {
    uint32_t address = 0;
    uint32_t mask = 0;
    uint32_t broadcast = 0;
};

class IpAddressTable {
public:
    virtual ~IpAddressTable() = default;
    // std::nullopt when the table cannot be read.
    virtual std::optional<std::vector<IpAddressRow>> read() = 0;
};
