/*
 * Manages the process's standard streams. It ignores SIGPIPE, moves the original stdout to a
 * private close-on-exec descriptor while pointing descriptor 1 at stderr, and writes and reads
 * while retrying interrupted calls.
 */
#include "platform/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Standard output until keepStandardOutputAsChannel succeeds; after that, the private copy.
int channel = STDOUT_FILENO;
}

void surviveClosedPipes() {
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the
    // process, and writeChannel then returns false.
    std::signal(SIGPIPE, SIG_IGN);
}

void keepStandardOutputAsChannel() {
    // Closed on exec: every program started from here (the web engine's helpers) would hold it otherwise.
    const int kept = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // The copy gets a number above stderr, never 0 to 2. If duplication fails, nothing changes and
    // the channel stays stdout.
    if (kept < 0)
        return;
    // From here on, stray writes to descriptor 1 land on stderr. If this fails, the copy is closed
    // and stdout is left as it was.
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        ::close(kept);
        return;
    }
    channel = kept;
}

bool writeChannel(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(channel, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A partial write advances past the bytes already written and loops for the rest.
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

long long readStandardInput(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        // Returns 0 at end of input and -1 on any error other than an interrupted call.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}
