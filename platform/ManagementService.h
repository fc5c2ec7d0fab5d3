#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A management service in the style of WMI: classes with instances, instances with named properties.
// Property names compare case-insensitively, as WMI does.
struct ManagementValue {
    std::optional<std::string> text;              // scalar property, UTF-8; nullopt = no value
    std::optional<std::vector<std::string>> list; // array property
};

struct ManagementInstance {
    std::map<std::string, ManagementValue> properties; // keys stored lower-case
    // nullptr when the instance has no such property at all (reading it fails, unlike a property without a
    // value).
    const ManagementValue* find(const std::string& name) const;
    ManagementInstance& set(const std::string& name, std::optional<std::string> text);
    ManagementInstance& setList(const std::string& name, std::optional<std::vector<std::string>> list);
};

class ManagementService {
public:
    virtual ~ManagementService() = default;
    // std::nullopt when the service or the class cannot be queried. Class names compare case-insensitively.
    virtual std::optional<std::vector<ManagementInstance>> instancesOf(const std::string& className) = 0;

    // Queries made while a batch is held belong together (one hardware detection): the backend may share
    // its costly lookups among them, and frees them when the batch goes. Without one, each query stands
    // alone.
    class QueryBatch {
    public:
        virtual ~QueryBatch() = default;
    };
    virtual std::unique_ptr<QueryBatch> beginBatch() { return nullptr; }
};

std::string asciiLower(std::string text);
