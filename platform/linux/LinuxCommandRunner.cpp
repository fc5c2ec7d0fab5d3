#include "platform/CommandLine.h"
#include "platform/Logging.h"
#include "platform/linux/Desktop.h"
#include "platform/linux/EnvironmentPath.h"
#include "platform/linux/ExecArguments.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/LinuxWatchedProgram.h"
#include "platform/linux/SystemFacts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts argv[0] (already resolved to a path) as a grandchild in its own session, so it is never
// our child to wait for and never a zombie. Reports whether exec succeeded through a CLOEXEC pipe.
// 0 once it runs, else the errno of the step that failed.
int spawnDetached(const std::string& programPath, const std::vector<std::string>& argv) {
    std::vector<char*> args = execArguments(argv);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(pipeFds[0]);
        close(pipeFds[1]);
        return error;
    }
    if (child == 0) {
        close(pipeFds[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            const int error = errno;
            (void)!write(pipeFds[1], &error, sizeof error);
            _exit(1);
        }
        if (grandchild > 0)
            _exit(0);
        setsid();
        execve(programPath.c_str(), args.data(), environ);
        const int error = errno;
        (void)!write(pipeFds[1], &error, sizeof error);
        _exit(127);
    }
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    while ((got = read(pipeFds[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(pipeFds[0]);
    if (got != 0) // exec failed (with its errno), or its answer could not be read
        return got > 0 && execError ? execError : EIO;
    const bool intermediateOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return intermediateOk ? 0 : ECHILD;
}

std::string expandToken(const std::string& arg) {
    if (arg == "{gateway}") {
        const std::string gateway = defaultGateway();
        if (gateway.empty())
            qCDebug(lcCommands, "no default gateway in /proc/net/route: 192.168.0.254 stands in");
        return gateway.empty() ? "192.168.0.254" : gateway;
    }
    if (arg == "{home}") {
        const std::string home = absolutePathFromEnvironment("HOME");
        return home.empty() ? "/" : home;
    }
    if (arg == "{session}") {
        const char* session = std::getenv("XDG_SESSION_ID");
        return session && *session ? session : "auto";
    }
    if (arg.rfind("{mount:", 0) == 0 && arg.back() == '}') {
        const size_t index = std::strtoul(arg.c_str() + 7, nullptr, 10);
        const std::vector<std::string> drives = mountedDrives();
        if (index < drives.size())
            return drives[index];
        // A drive letter the machine does not have: the file manager opens the home folder.
        return expandToken("{home}");
    }
    return arg;
}

std::vector<std::string> expandTokens(const std::vector<std::string>& argv) {
    std::vector<std::string> expanded;
    for (const std::string& arg : argv)
        expanded.push_back(expandToken(arg));
    return expanded;
}

class LinuxCommandRunner : public CommandRunner {
public:
    bool startCommandLine(const std::string& commandLine, WindowStyle style) override {
        return startProgram(splitCommandLine(commandLine), style);
    }

    // Window styles cannot be imposed on another X11 program; they are accepted and left to it.
    bool startProgram(const std::vector<std::string>& argv, WindowStyle) override {
        if (argv.empty()) {
            qCWarning(lcCommands, "nothing to start: the command line is empty");
            return false;
        }
        const std::string path = findOnPath(argv.front());
        if (path.empty()) {
            const bool named = argv.front().find('/') != std::string::npos;
            qCWarning(lcCommands, named ? "not an executable file: %s" : "not found on PATH: %s",
                      joinCommandLine(argv).c_str());
            return false;
        }
        if (const int error = spawnDetached(path, argv)) {
            qCWarning(lcCommands, "cannot start %s: %s", joinCommandLine(argv).c_str(), errnoText(error));
            return false;
        }
        qCDebug(lcCommands, "started %s", joinCommandLine(argv).c_str());
        return true;
    }

    bool startTool(const ToolCommand& tool, WindowStyle style) override {
        const std::vector<std::string> argv = toolArgv(tool);
        return !argv.empty() && startProgram(argv, style);
    }

    std::unique_ptr<WatchedProgram> startWatchedTool(const ToolCommand& tool, WindowStyle) override {
        const std::vector<std::string> argv = toolArgv(tool);
        const std::string path = argv.empty() ? std::string() : findOnPath(argv.front());
        return path.empty() ? nullptr : startWatchedProgram(path, argv);
    }

    std::string typedCommandLine(const ToolCommand& tool) override {
        std::vector<std::string> argv = standInArgv(tool);
        // Nothing installed: the first generic stand-in is still the best example.
        const auto generic =
            std::find_if(tool.linuxStandIns.begin(), tool.linuxStandIns.end(),
                         [](const StandIn& s) { return s.desktop == StandIn::Desktop::Any; });
        if (argv.empty() && generic != tool.linuxStandIns.end())
            argv = expandTokens(generic->argv);
        return argv.empty() ? tool.windowsCommandLine : joinCommandLine(argv);
    }

private:
    // The running desktop's own stand-ins first, then the generic ones, in table order: the first one
    // found on PATH, its tokens expanded and wrapped in a terminal when it needs one. Empty: none found.
    static std::vector<std::string> standInArgv(const ToolCommand& tool) {
        const StandIn::Desktop desktop = currentDesktop();
        for (const bool ownDesktop : {true, false}) {
            for (const StandIn& standIn : tool.linuxStandIns) {
                if ((standIn.desktop == desktop) != ownDesktop)
                    continue;
                if (!ownDesktop && standIn.desktop != StandIn::Desktop::Any)
                    continue;
                if (standIn.argv.empty() || findOnPath(standIn.argv.front()).empty()) {
                    qCDebug(lcCommands, "stand-in not on PATH: %s", joinCommandLine(standIn.argv).c_str());
                    continue;
                }
                std::vector<std::string> argv = expandTokens(standIn.argv);
                if (standIn.inTerminal) {
                    argv = terminalCommand(argv, desktop);
                    if (argv.empty()) {
                        qCDebug(lcCommands, "no terminal on PATH for %s", standIn.argv.front().c_str());
                        continue;
                    }
                }
                return argv;
            }
        }
        return {};
    }

    static std::vector<std::string> toolArgv(const ToolCommand& tool) {
        std::vector<std::string> argv = standInArgv(tool);
        if (argv.empty())
            qCWarning(lcCommands, "no stand-in on PATH for %s", tool.windowsCommandLine.c_str());
        return argv;
    }
};

} // namespace

std::shared_ptr<CommandRunner> makeLinuxCommandRunner() {
    return std::make_shared<LinuxCommandRunner>();
}
