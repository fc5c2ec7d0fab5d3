#include "platform/linux/LinuxWatchedProgram.h"

#include "platform/CommandLine.h"
#include "platform/Logging.h"
#include "platform/linux/ExecArguments.h"
#include "platform/linux/SpawnSetup.h"

#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Where a failing program says why: the end of what it printed.
constexpr off_t keptOutput = 16 * 1024;

std::string endOfFile(int fd) {
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0)
        return {};
    const off_t from = std::max<off_t>(0, size - keptOutput);
    std::string text(size_t(size - from), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = pread(fd, text.data() + done, text.size() - done, from + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    text.resize(done);
    return text;
}

void reapWhenItEnds(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread to spare: the program is reaped with ours.
    }
}

class LinuxWatchedProgram : public WatchedProgram {
public:
    LinuxWatchedProgram(pid_t pid, int outputFd) : pid_(pid), output_(outputFd) {}
    ~LinuxWatchedProgram() override {
        if (!state_.ended && !lost_)
            reapWhenItEnds(pid_);
    }

    State state() override {
        if (state_.ended || lost_)
            return state_;
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return state_;
        if (ended < 0) {
            // Someone else reaped it (a handler that ignores SIGCHLD): how it ended is unknown, so it counts
            // as running on, like a program that was never waited for.
            lost_ = true;
            return state_;
        }
        state_.ended = true;
        state_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        state_.output = endOfFile(output_.get());
        output_.reset();
        return state_;
    }

private:
    pid_t pid_;
    FileDescriptor output_;
    bool lost_ = false;
    State state_;
};

} // namespace

std::unique_ptr<WatchedProgram> startWatchedProgram(const std::string& programPath,
                                                    const std::vector<std::string>& argv) {
    if (argv.empty())
        return nullptr;
    // In memory rather than a pipe: a program that prints after we have stopped reading, or have ended, must
    // not be killed by SIGPIPE halfway through a shutdown.
    FileDescriptor output(memfd_create("qinghe-watched-output", MFD_CLOEXEC));
    if (output.get() < 0) {
        qCWarning(lcCommands, "cannot start %s: memfd_create: %s", joinCommandLine(argv).c_str(),
                  errnoText(errno));
        return nullptr;
    }
    std::vector<char*> arguments = execArguments(argv);
    pid_t pid = 0;
    {
        const SpawnSetup setup(output.get(), SpawnSetup::Errors::WithOutput, SpawnSetup::Group::OwnSession);
        if (const int error = posix_spawn(&pid, programPath.c_str(), setup.actions(), setup.attributes(),
                                          arguments.data(), environ)) {
            qCWarning(lcCommands, "cannot start %s: %s", joinCommandLine(argv).c_str(), errnoText(error));
            return nullptr;
        }
    }
    qCDebug(lcCommands, "started %s, watched as process %d", joinCommandLine(argv).c_str(), int(pid));
    return std::make_unique<LinuxWatchedProgram>(pid, output.release());
}
