#include "platform/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

void surviveClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

long long readStandardInput(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}
