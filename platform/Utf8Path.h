#pragma once

#include <filesystem>
#include <string>

// Paths travel as UTF-8 strings. A narrow std::filesystem::path takes the system's code page on Windows, so
// every conversion goes through char8_t, which means UTF-8 on every system.
inline std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
