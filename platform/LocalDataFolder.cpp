#include "platform/DataFolders.h"
#include "platform/Utf8Path.h"
#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {
class LocalDataFolder : public DataFolder {
public:
    explicit LocalDataFolder(std::string root) : root_(std::move(root)) {}

    std::string root() const override { return root_; }

    std::string path(const std::string& relative) const override {
        return utf8FromPath(nativePath(relative));
    }

    bool exists(const std::string& relative) const override {
        std::error_code ec;
        return fs::exists(nativePath(relative), ec);
    }

    bool remove(const std::string& relative) override {
        std::error_code ec;
        return fs::remove(nativePath(relative), ec) && !ec;
    }

    std::optional<std::string> readAll(const std::string& relative) const override {
        return readWholeFile(path(relative));
    }

    std::optional<std::string> readStart(const std::string& relative, std::size_t maxBytes) const override {
        return readFileStart(path(relative), maxBytes);
    }

    bool writeAtomically(const std::string& relative, const std::string& bytes) override {
        return replaceFileAtomically(path(relative), bytes);
    }

private:
    // The program writes its paths with backslashes; each becomes the system's separator.
    fs::path nativePath(const std::string& relative) const {
        std::string inside = relative;
        for (char& c : inside)
            if (c == '\\')
                c = '/';
        while (!inside.empty() && inside.front() == '/')
            inside.erase(inside.begin());
        return (pathFromUtf8(root_) / pathFromUtf8(inside)).make_preferred();
    }

    std::string root_;
};
} // namespace

std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& root) {
    return std::make_shared<LocalDataFolder>(root);
}
