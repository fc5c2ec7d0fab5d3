#pragma once

#include "platform/WatchedProgram.h"

#include <memory>
#include <string>
#include <vector>

// Starts the program at programPath with argv, as the leader of a new process session (as a detached start
// would), with what it prints kept in memory; null when it cannot be started. A program still running when
// nobody watches it any more is waited for on a thread of its own, so it never lingers as a zombie.
std::unique_ptr<WatchedProgram> startWatchedProgram(const std::string& programPath,
                                                    const std::vector<std::string>& argv);
