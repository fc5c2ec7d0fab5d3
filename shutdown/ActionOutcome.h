#pragma once

#include "platform/WatchedProgram.h"
#include "platform/ui/BoxMessage.h"
#include "shutdown/ShutdownCommands.h"

#include <QString>

#include <chrono>
#include <optional>

// How long an action's command is watched. A refusal (no right to power off, no such session) comes at
// once; a command still running then has begun its work and counts as started.
constexpr std::chrono::milliseconds actionWatch{3000};

// What became of an action's command after the watch: nullopt when it started (it still runs, or it ended
// well), otherwise the box that tells why it failed: the action, the command line and the end of what the
// command printed.
std::optional<BoxMessage> actionFailure(ShutdownAction action, const QString& commandLine,
                                        const WatchedProgram::State& state);
