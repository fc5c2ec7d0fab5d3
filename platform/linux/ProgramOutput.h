#pragma once

#include <chrono>
#include <string>
#include <vector>

// What a short-lived program printed, and how it ended.
struct ProgramOutput {
    bool started = false;  // found on PATH and executed
    int startError = 0;    // when not started: the errno of the failure
    bool finished = false; // ended on its own before the time ran out
    int exitCode = -1;     // its exit status when it ended normally, else -1
    std::string text;      // its standard output
    bool succeeded() const { return finished && exitCode == 0; }
};

// Runs argv[0], looked up on PATH, with these arguments and no shell; standard input is empty and error
// output discarded. A program still running when the time runs out is killed, together with whatever it
// started in its process group.
ProgramOutput runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);
