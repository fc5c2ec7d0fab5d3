#pragma once

#include "platform/WatchedProgram.h"

#include <windows.h>

#include <memory>

// Watches a started process through its handle and the read end of the pipe its output and error output go
// to; takes both handles over.
std::unique_ptr<WatchedProgram> watchProcess(HANDLE process, HANDLE output);
