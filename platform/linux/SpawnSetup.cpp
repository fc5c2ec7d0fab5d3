/*
 * Owns file descriptors, and builds the posix_spawn actions and attributes that a child starts
 * with. The setup must stay alive until the spawn call that uses it returns.
 */
#include "platform/linux/SpawnSetup.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0)
        close(fd_);
    fd_ = fd;
}

SpawnSetup::SpawnSetup(int outputFd, Errors errors, Group group) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
    if (errors == Errors::WithOutput)
        posix_spawn_file_actions_adddup2(&actions_, outputFd, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes_);
    const short ownGroup = group == Group::OwnSession ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setflags(&attributes_, short(ownGroup | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
    // When POSIX_SPAWN_SETPGROUP is set, group 0 makes the child's own pid its group id, which
    // lets kill(-pid) reach the whole group.
    posix_spawnattr_setpgroup(&attributes_, 0);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask unblocks whatever the spawning thread had blocked.
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored disposition would otherwise survive exec, so SIGPIPE is reset to its default.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
}

SpawnSetup::~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
}
