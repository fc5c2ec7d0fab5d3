/*
 * Serves a data folder straight from disk. Each file operation maps its backslash-written relative
 * path under the root through nativePath. Reads pass through traced, which logs why one returned
 * nothing, and writes hand the whole file to replaceFileAtomically. Filesystem calls take an
 * error_code, so a failure comes back as false or an empty optional, not an exception.
 */
#include "platform/DataFolders.h"
#include "platform/Logging.h"
#include "platform/Utf8Path.h"
#include "platform/WholeFile.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace {
class LocalDataFolder : public DataFolder {
public:
    explicit LocalDataFolder(std::string root) : root_(std::move(root)) {}

    std::string root() const override { return root_; }

    std::string path(const std::string& relative) const override {
        return utf8FromPath(nativePath(relative));
    }

    // An error while checking counts as the file not existing.
    bool exists(const std::string& relative) const override {
        std::error_code ec;
        return fs::exists(nativePath(relative), ec);
    }

    bool remove(const std::string& relative) override {
        std::error_code ec;
        // A file that was not there gives false without an error, so only a real failure is
        // logged.
        const bool removed = fs::remove(nativePath(relative), ec) && !ec;
        if (ec)
            qCWarning(lcDataFolder, "cannot remove %s: %s", path(relative).c_str(), ec.message().c_str());
        return removed;
    }

    std::optional<std::string> readAll(const std::string& relative) const override {
        return traced(relative, [&](const std::string& file) { return readWholeFile(file); });
    }

    std::optional<std::string> readStart(const std::string& relative, std::size_t maxBytes) const override {
        return traced(relative, [&](const std::string& file) { return readFileStart(file, maxBytes); });
    }

    bool writeAtomically(const std::string& relative, const std::string& bytes) override {
        return replaceFileAtomically(path(relative), bytes);
    }

private:
    // A read that fails says why in the trace.
    template <class Read> std::optional<std::string> traced(const std::string& relative, Read read) const {
        const std::string file = path(relative);
        // Cleared first so a stale errno from an earlier call is not reported as this read's
        // cause.
        errno = 0;
        std::optional<std::string> bytes = read(file);
        if (!bytes)
            qCDebug(lcDataFolder, "cannot read %s: %s", file.c_str(), errnoText(errno));
        return bytes;
    }

    // The program writes its paths with backslashes; each becomes the system's separator.
    fs::path nativePath(const std::string& relative) const {
        // Example: "\system\a.ini" becomes "system/a.ini" under the root. Leading separators are
        // stripped because joining an absolute path would replace the root.
        std::string inside = relative;
        for (char& c : inside)
            if (c == '\\')
                c = '/';
        while (!inside.empty() && inside.front() == '/')
            inside.erase(inside.begin());
        // make_preferred turns the forward slashes into the system's separator, backslashes on
        // Windows.
        return (pathFromUtf8(root_) / pathFromUtf8(inside)).make_preferred();
    }

    std::string root_;
};
} // namespace

// The root is not checked here: a missing folder shows only when a file is read or written.
std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& root) {
    return std::make_shared<LocalDataFolder>(root);
}
