#include "platform/CommandLine.h"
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
bool spawnDetached(const std::string& programPath, const std::vector<std::string>& argv) {
    std::vector<char*> args = execArguments(argv);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        const pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild < 0 ? 1 : 0);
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
    const bool intermediateOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return intermediateOk && got == 0;
}

std::string expandToken(const std::string& arg) {
    if (arg == "{gateway}") {
        const std::string gateway = defaultGateway();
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
        if (argv.empty())
            return false;
        const std::string path = findOnPath(argv.front());
        if (path.empty())
            return false;
        return spawnDetached(path, argv);
    }

    bool startTool(const ToolCommand& tool, WindowStyle style) override {
        const std::vector<std::string> argv = standInArgv(tool);
        return !argv.empty() && startProgram(argv, style);
    }

    std::unique_ptr<WatchedProgram> startWatchedTool(const ToolCommand& tool, WindowStyle) override {
        const std::vector<std::string> argv = standInArgv(tool);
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
                if (standIn.argv.empty() || findOnPath(standIn.argv.front()).empty())
                    continue;
                std::vector<std::string> argv = expandTokens(standIn.argv);
                if (standIn.inTerminal) {
                    argv = terminalCommand(argv, desktop);
                    if (argv.empty())
                        continue;
                }
                return argv;
            }
        }
        return {};
    }
};

} // namespace

std::shared_ptr<CommandRunner> makeLinuxCommandRunner() {
    return std::make_shared<LinuxCommandRunner>();
}
