#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Read-only lookup of a registry-like value under HKEY_LOCAL_MACHINE.
struct RegistryValue {
    uint32_t type = 0; // 1 = REG_SZ, 4 = REG_DWORD
    std::string bytes; // raw data as stored, ANSI code page for text
};

class RegistryLookup {
public:
    virtual ~RegistryLookup() = default;
    virtual bool keyExists(const std::string& keyPath) = 0;
    virtual std::optional<RegistryValue> queryValue(const std::string& keyPath,
                                                    const std::string& valueName) = 0;
    virtual bool fileExists(const std::string& path) = 0;
};
