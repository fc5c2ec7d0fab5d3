#include "platform/linux/LinuxBackends.h"

namespace {
class LinuxUrlOpener : public UrlOpener {
public:
    explicit LinuxUrlOpener(std::shared_ptr<CommandRunner> commands) : commands_(std::move(commands)) {}
    // The desktop's handler, as one argument: the address never meets a shell.
    bool openUrl(const std::string& url) override {
        return commands_->startProgram({"xdg-open", url}, WindowStyle::Normal);
    }

private:
    std::shared_ptr<CommandRunner> commands_;
};
} // namespace

std::shared_ptr<UrlOpener> makeLinuxUrlOpener(std::shared_ptr<CommandRunner> commands) {
    return std::make_shared<LinuxUrlOpener>(std::move(commands));
}
