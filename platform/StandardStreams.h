#pragma once

#include <cstddef>

// The standard streams of a program that its parent talks to through pipes.

// Once the parent has gone, a write to the pipe it read fails (and is dropped) instead of ending the program,
// which then ends in its own way.
void surviveClosedPipes();

// One read of the standard input: what has arrived, at most size bytes, waiting until something has. 0 at its
// end (the writer has gone), -1 on an error.
long long readStandardInput(char* buffer, std::size_t size);
