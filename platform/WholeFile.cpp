#include "platform/WholeFile.h"
#include "platform/Utf8Path.h"

#include <fstream>
#include <sstream>

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return buffer.str();
}
