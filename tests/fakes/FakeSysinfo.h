#pragma once

#include "platform/IpAddressTable.h"
#include "platform/ManagementService.h"
#include "platform/RegistryLookup.h"

#include <functional>
#include <map>
#include <string>

// The address table in its two reads: the size comes from the rows unless set; rows = nullopt makes the
// second read fail; callable = false makes the service itself fail.
class FakeIpAddressTable : public IpAddressTable {
public:
    std::optional<std::vector<IpAddressRow>> rows = std::vector<IpAddressRow>{};
    std::optional<uint32_t> size;
    bool callable = true;
    std::optional<uint32_t> requiredSize() override {
        if (!callable)
            return std::nullopt;
        if (size)
            return size;
        return static_cast<uint32_t>(4 + 24 * (rows ? rows->size() : 0));
    }
    std::optional<std::vector<IpAddressRow>> read() override { return callable ? rows : std::nullopt; }
};

class FakeManagementService : public ManagementService {
public:
    std::map<std::string, std::vector<ManagementInstance>> classes; // missing class = query fails
    std::vector<std::string> queried;
    std::optional<std::vector<ManagementInstance>> instancesOf(const std::string& className) override {
        queried.push_back(className);
        const auto it = classes.find(className);
        if (it == classes.end())
            return std::nullopt;
        return it->second;
    }
};

// A Win32_ComputerSystem instance with every property the hardware report reads: the memory is totalBytes,
// the boot options are as given (none: the property is missing, so the report has no option line), and each
// text property holds value(its name), "x" unless told.
inline ManagementInstance computerSystemInstance(
    const std::string& totalBytes, std::optional<std::vector<std::string>> startupOptions = std::nullopt,
    const std::function<std::string(const std::string&)>& value = [](const std::string&) {
        return std::string("x");
    }) {
    ManagementInstance system;
    for (const char* name : {"Name", "Status", "SystemType", "Manufacturer", "Model", "Domain", "UserName",
                             "BootupState", "PrimaryOwnerName", "CreationClassName", "Description"})
        system.set(name, value(name));
    system.set("TotalPhysicalMemory", totalBytes);
    if (startupOptions)
        system.setList("SystemStartupOptions", std::move(startupOptions));
    return system;
}

// Values under HKEY_LOCAL_MACHINE by "key\value name"; a file in a folder is folder + the Windows name.
class FakeRegistryLookup : public RegistryLookup {
public:
    std::map<std::string, RegistryValue> values;
    std::vector<std::string> existingFiles;
    std::optional<RegistryValue> queryValue(uint32_t rootKey, const std::string& keyPath,
                                            const std::string& valueName) override {
        const auto it = values.find(keyPath + "\\" + valueName);
        if (rootKey != HKEY_LOCAL_MACHINE_ROOT || it == values.end())
            return std::nullopt;
        return it->second;
    }
    std::string fileInFolder(const std::string& folder, const std::string& windowsFileName) override {
        return folder + windowsFileName;
    }
    bool fileExists(const std::string& path) override {
        for (const std::string& f : existingFiles)
            if (f == path)
                return true;
        return false;
    }
};
