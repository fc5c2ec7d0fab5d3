#include "platform/DataFolders.h"
#include "platform/Logging.h"
#include "platform/Utf8Path.h"

namespace fs = std::filesystem;

namespace {
// An installed program: the data it was installed with stays read-only, every write goes to the user's own
// folder under the same relative path, and a read finds the user's copy first. Without a user folder there
// is only the installed data: nothing is looked for, written or removed anywhere else.
class LayeredDataFolder : public DataFolder {
public:
    LayeredDataFolder(const std::string& userRoot, const std::string& installedRoot)
        : user_(userRoot.empty() ? nullptr : makeLocalDataFolder(userRoot)),
          installed_(makeLocalDataFolder(installedRoot)) {}

    std::string root() const override { return user_ ? user_->root() : installed_->root(); }

    // Where a read finds the file; where a write would put it when neither layer has it.
    std::string path(const std::string& relative) const override {
        if (!user_ || (!user_->exists(relative) && installed_->exists(relative)))
            return installed_->path(relative);
        return user_->path(relative);
    }

    bool exists(const std::string& relative) const override {
        return (user_ && user_->exists(relative)) || installed_->exists(relative);
    }

    // Only the user's copy can go; the installed file stays.
    bool remove(const std::string& relative) override { return user_ && user_->remove(relative); }

    std::optional<std::string> readAll(const std::string& relative) const override {
        return firstReadable(relative, [&](const DataFolder& layer) { return layer.readAll(relative); });
    }

    std::optional<std::string> readStart(const std::string& relative, std::size_t maxBytes) const override {
        return firstReadable(relative,
                             [&](const DataFolder& layer) { return layer.readStart(relative, maxBytes); });
    }

    bool writeAtomically(const std::string& relative, const std::string& bytes) override {
        if (!user_) {
            qCWarning(lcDataFolder, "no user data folder: %s is not written", relative.c_str());
            return false;
        }
        std::error_code ec;
        const fs::path folder = pathFromUtf8(user_->path(relative)).parent_path();
        fs::create_directories(folder, ec);
        if (ec) {
            qCWarning(lcDataFolder, "cannot make %s: %s", utf8FromPath(folder).c_str(), ec.message().c_str());
            return false;
        }
        return user_->writeAtomically(relative, bytes);
    }

private:
    // The user's copy where there is one; a file the user has none of is read from the installed data.
    template <class Read>
    std::optional<std::string> firstReadable(const std::string& relative, Read read) const {
        if (user_ && user_->exists(relative))
            if (auto bytes = read(*user_))
                return bytes;
        return read(*installed_);
    }

    std::shared_ptr<DataFolder> user_; // null: no user folder
    std::shared_ptr<DataFolder> installed_;
};

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
} // namespace

std::shared_ptr<DataFolder> makeDataFolderFor(const std::string& programFolder, const std::string& userRoot) {
    const fs::path program = pathFromUtf8(programFolder);
    // Portable: the data beside the program, in a folder the user may write to that no installer made.
    if (isFolder(program / "system") && !isFile(program / installedMarker) &&
        folderIsWritable(programFolder)) {
        qCDebug(lcDataFolder, "portable data folder %s", programFolder.c_str());
        return makeLocalDataFolder(programFolder);
    }
    // Installed: the data beside the program when it is there (a copy in a read-only folder), else the
    // prefix's share folder, found from the program's own place so a moved prefix still works.
    const fs::path installed =
        isFolder(program / "system") ? program : (program.parent_path() / "share" / "qinghe-toolbox");
    // A relative user folder would be the current folder's: no user folder at all.
    const bool userFolder = pathFromUtf8(userRoot).is_absolute();
    const std::string installedRoot = utf8FromPath(installed.lexically_normal());
    if (userFolder)
        qCDebug(lcDataFolder, "installed data in %s, the user's in %s", installedRoot.c_str(),
                userRoot.c_str());
    else
        qCWarning(lcDataFolder,
                  "installed data in %s and no user data folder (\"%s\"): nothing can be written",
                  installedRoot.c_str(), userRoot.c_str());
    return std::make_shared<LayeredDataFolder>(userFolder ? userRoot : std::string(), installedRoot);
}
