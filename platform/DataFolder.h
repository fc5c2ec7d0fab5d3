#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The folder beside the executable that holds the installed data. Relative paths are written
// the way the program names them, with backslashes ("\system\记忆\配置.ini").
class DataFolder {
public:
    virtual ~DataFolder() = default;
    virtual std::string root() const = 0;
    // Native absolute path of a relative data path.
    virtual std::string path(const std::string& relative) const = 0;
    virtual bool exists(const std::string& relative) const = 0;
    virtual bool remove(const std::string& relative) = 0;
    virtual std::optional<std::string> readAll(const std::string& relative) const = 0;
    // The file's first maxBytes bytes (all of it when shorter), for files that may be too large to read.
    virtual std::optional<std::string> readStart(const std::string& relative, std::size_t maxBytes) const = 0;
    // Writes a new file in the same folder and renames it over the old one (replaceFileAtomically).
    virtual bool writeAtomically(const std::string& relative, const std::string& bytes) = 0;
};
