#pragma once

#include <spawn.h>

// A file descriptor closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1);
    // Hands the descriptor over; this one then holds none.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// How a child starts: standard input empty, standard output into outputFd, error output there too or
// discarded, in a process group (or a session) of its own, and with the signal state of a fresh program (the
// caller may have blocked signals in its threads or ignored SIGPIPE).
class SpawnSetup {
public:
    enum class Errors { Discarded, WithOutput };
    enum class Group { OwnGroup, OwnSession };

    SpawnSetup(int outputFd, Errors errors, Group group);
    ~SpawnSetup();
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};
