#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// The default drive through the CD-ROM ioctls; without a usable drive, the eject tool on PATH.
class LinuxCdTray : public CdTray {
public:
    explicit LinuxCdTray(std::shared_ptr<CommandRunner> commands) : commands_(std::move(commands)) {}
    bool open() override { return send(CDROMEJECT, {"eject"}); }
    bool close() override { return send(CDROMCLOSETRAY, {"eject", "-t"}); }

private:
    bool send(unsigned long request, const std::vector<std::string>& fallback) {
        for (const char* device : {"/dev/cdrom", "/dev/sr0"}) {
            const int fd = ::open(device, O_RDONLY | O_NONBLOCK);
            if (fd < 0) {
                qCDebug(lcCommands, "cannot open %s: %s", device, errnoText(errno));
                continue;
            }
            // Like the media interface, the drive's answer is not examined; the trace tells it.
            if (ioctl(fd, request, 0) < 0)
                qCWarning(lcCommands, "CD tray ioctl on %s: %s", device, errnoText(errno));
            else
                qCDebug(lcCommands, "CD tray ioctl on %s done", device);
            ::close(fd);
            return true;
        }
        return commands_->startProgram(fallback, WindowStyle::Hidden);
    }

    std::shared_ptr<CommandRunner> commands_;
};
} // namespace

std::shared_ptr<CdTray> makeLinuxCdTray(std::shared_ptr<CommandRunner> commands) {
    return std::make_shared<LinuxCdTray>(std::move(commands));
}
