#include "platform/linux/ProgramOutput.h"

#include "platform/linux/ExecArguments.h"
#include "platform/linux/SpawnSetup.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Far more than any listing we read; a runaway program cannot fill the memory.
constexpr size_t outputLimit = 1 << 20;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Reads until the program closes its output or the time runs out; true when it closed it.
bool readUntilClosed(int fd, Clock::time_point deadline, std::string& text) {
    char buffer[4096];
    for (;;) {
        const int left = millisecondsLeft(deadline);
        if (left == 0)
            return false;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        text.append(buffer, std::min(size_t(got), outputLimit - std::min(outputLimit, text.size())));
    }
}

enum class Ending { Ended, Running, Lost };

// Waits for the program to end until the deadline. Lost: someone else reaped it (a handler that ignores
// SIGCHLD), so its id may already be another process's.
Ending waitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return Ending::Ended;
        if (ended < 0 && errno != EINTR)
            return Ending::Lost;
        if (millisecondsLeft(deadline) == 0)
            return Ending::Running;
        usleep(2000);
    }
}

void killAndReap(pid_t pid) {
    kill(-pid, SIGKILL); // its whole group: a script's own children go with it
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ProgramOutput runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    ProgramOutput result;
    if (argv.empty() || argv.front().empty())
        return result;
    std::vector<char*> arguments = execArguments(argv);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.startError = errno;
        return result;
    }
    FileDescriptor readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
    pid_t pid = 0;
    {
        const SpawnSetup setup(writeEnd.get(), SpawnSetup::Errors::Discarded, SpawnSetup::Group::OwnGroup);
        result.startError = posix_spawnp(&pid, arguments.front(), setup.actions(), setup.attributes(),
                                         arguments.data(), environ);
        if (result.startError != 0)
            return result;
    }
    writeEnd.reset();
    result.started = true;

    const Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    const Ending ending = readUntilClosed(readEnd.get(), deadline, result.text)
                              ? waitUntil(pid, deadline, status)
                              : Ending::Running;
    if (ending != Ending::Ended) {
        if (ending == Ending::Running)
            killAndReap(pid);
        return result;
    }
    result.finished = true;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
