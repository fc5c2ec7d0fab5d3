#pragma once

#include <string>
#include <vector>

// A variable of the environment that the program reads, and what it changes; listed by --help.
struct EnvironmentVariable {
    const char* name;
    const char* use;
};

// The variables the backend of this system reads.
std::vector<EnvironmentVariable> backendEnvironment();

// Shows a text asked for on the command line (--help, --version) where the user who asked sees it: on the
// standard output, or where a program has none (a Windows program started from the desktop), in a box.
// Needs no display connection of the toolkit's.
void showCommandLineText(const std::string& utf8Text, const std::string& utf8Title);
