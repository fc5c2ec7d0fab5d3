#pragma once

#include "platform/CommandRunner.h"

// The three actions of the scheduler: the Windows command line and, for Linux, the desktop's own command
// (which lets applications save their work) before the generic systemd one.
enum class ShutdownAction { Shutdown, Restart, LogOff };

ToolCommand shutdownCommand(ShutdownAction action);
