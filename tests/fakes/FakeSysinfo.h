#pragma once

#include "platform/IpAddressTable.h"
#include "platform/ManagementService.h"
#include "platform/RegistryLookup.h"

#include <map>

class FakeIpAddressTable : public IpAddressTable {
public:
    std::optional<std::vector<IpAddressRow>> rows = std::vector<IpAddressRow>{};
    std::optional<std::vector<IpAddressRow>> read() override { return rows; }
};

class FakeManagementService : public ManagementService {
public:
    std::map<std::string, std::vector<ManagementInstance>> classes; // missing class = query fails
    std::optional<std::vector<ManagementInstance>> instancesOf(const std::string& className) override {
        const auto it = classes.find(className);
        if (it == classes.end())
            return std::nullopt;
        return it->second;
    }
};

class FakeRegistryLookup : public RegistryLookup {
public:
    std::map<std::string, RegistryValue> values; // "key\\value name"
    std::vector<std::string> existingFiles;
    bool keyExists(const std::string& keyPath) override {
        for (const auto& [name, value] : values)
            if (name.rfind(keyPath + "\\", 0) == 0)
                return true;
        return false;
    }
    std::optional<RegistryValue> queryValue(const std::string& keyPath, const std::string& valueName) override {
        const auto it = values.find(keyPath + "\\" + valueName);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool fileExists(const std::string& path) override {
        for (const std::string& f : existingFiles)
            if (f == path)
                return true;
        return false;
    }
};
