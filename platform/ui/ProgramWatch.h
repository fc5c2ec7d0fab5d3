#pragma once

#include "platform/WatchedProgram.h"

#include <chrono>
#include <functional>
#include <memory>

class QObject;

// Watches a started program for at most `bound` without holding up the event loop: it is asked every few
// milliseconds, and done() gets its state once it has ended, or when the time is up (then still running).
// A program that has already ended is handed over at once, before this returns. When the context object goes
// first, the watch stops and done() is never called.
void watchProgram(std::unique_ptr<WatchedProgram> program, std::chrono::milliseconds bound, QObject* context,
                  std::function<void(const WatchedProgram::State&)> done);
