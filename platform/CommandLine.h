#pragma once

#include <string>
#include <vector>

// Splits a command line into program and arguments the way the Windows C runtime does
// (blanks separate, double quotes group, backslashes escape only before a quote).
// Shell syntax such as ';', '|' or '$(...)' has no meaning here: it stays part of an argument.
std::vector<std::string> splitCommandLine(const std::string& commandLine);
// The inverse: a command line that splitCommandLine turns back into argv.
std::string joinCommandLine(const std::vector<std::string>& argv);
