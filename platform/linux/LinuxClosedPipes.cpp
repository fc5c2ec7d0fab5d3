/*
 * Writes to closed pipes then fail with EPIPE instead of killing the process.
 */
#include "platform/ClosedPipes.h"

#include <csignal>

void surviveClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}
