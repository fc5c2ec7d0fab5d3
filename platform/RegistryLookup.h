#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Read-only lookup of registry-like values. Keys are opened for reading only (KEY_READ on Windows):
// standard users have no write rights on HKEY_LOCAL_MACHINE, and nothing here writes.
constexpr uint32_t HKEY_LOCAL_MACHINE_ROOT = 0x80000002;

struct RegistryValue {
    uint32_t type = 0; // 1 = REG_SZ, 4 = REG_DWORD
    std::string data;  // bytes as stored (text in the ANSI code page, with its terminating zero if stored so)
};

class RegistryLookup {
public:
    virtual ~RegistryLookup() = default;
    // std::nullopt when the key cannot be opened or the value cannot be read.
    virtual std::optional<RegistryValue> queryValue(uint32_t rootKey, const std::string& keyPath,
                                                    const std::string& valueName) = 0;
    // The platform's path of a file named the Windows way ("\MSINFO32.EXE") inside a folder read from a
    // value.
    virtual std::string fileInFolder(const std::string& folder, const std::string& windowsFileName) = 0;
    virtual bool fileExists(const std::string& path) = 0;
};
