/*
 * Maps relative names onto files under one root folder, where it tests, reads, removes and writes
 * them. Every operation first turns the name into a full path through path(). Writes go to a
 * temporary file that is then renamed over the target.
 */
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/SystemFacts.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class LocalDataFolder : public DataFolder {
public:
    explicit LocalDataFolder(std::string root) : root_(std::move(root)) {}

    std::string root() const override { return root_; }

    // Backslashes become slashes and leading slashes are dropped, so "\cfg\a.ini" ends up as
    // root/cfg/a.ini. Without the stripping, an absolute right-hand side would make fs::path's
    // operator/ discard root_.
    std::string path(const std::string& relative) const override {
        std::string native = relative;
        for (char& c : native)
            if (c == '\\')
                c = '/';
        while (!native.empty() && native.front() == '/')
            native.erase(native.begin());
        return (fs::path(root_) / native).string();
    }

    bool exists(const std::string& relative) const override {
        std::error_code ec;
        return fs::exists(path(relative), ec);
    }

    bool remove(const std::string& relative) override {
        std::error_code ec;
        // The error_code overload does not throw, and the result is false both when nothing was
        // there and when removal failed.
        return fs::remove(path(relative), ec) && !ec;
    }

    std::optional<std::string> readAll(const std::string& relative) const override {
        return readWholeFile(path(relative));
    }

    bool writeAtomically(const std::string& relative, const std::string& bytes) override {
        const std::string target = path(relative);
        // The process id in the name keeps two processes writing the same target from sharing one
        // temporary file.
        const std::string temporary = target + ".tmp" + std::to_string(getpid());
        FILE* f = std::fopen(temporary.c_str(), "wb");
        if (!f)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fsync runs before the rename, so the file that replaces the target already has its bytes
        // on disk.
        const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
        const bool closed = std::fclose(f) == 0;
        // On any failure the temporary file is deleted and the target keeps its old contents.
        if (!(written && flushed && closed) || std::rename(temporary.c_str(), target.c_str()) != 0) {
            std::remove(temporary.c_str());
            return false;
        }
        return true;
    }

private:
    std::string root_;
};
} // namespace

std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& root) {
    return std::make_shared<LocalDataFolder>(root);
}
