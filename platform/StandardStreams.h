#pragma once

#include <cstddef>

// The standard streams of a program that its parent talks to through pipes.

// Once the parent has gone, a write to the pipe it read fails (and is dropped) instead of ending the program,
// which then ends in its own way.
void surviveClosedPipes();

// Keeps the standard output, which the parent reads, as the channel to it, on a handle of its own that no
// child inherits, and points the standard output at the error output: what a library or a child prints
// there never runs into the channel's lines. First thing in main(), before any thread or child starts.
void keepStandardOutputAsChannel();

// Writes all of data to the channel (the standard output, until kept apart); false when that fails (the
// reader has gone).
bool writeChannel(const char* data, std::size_t size);

// One read of the standard input: what has arrived, at most size bytes, waiting until something has. 0 at its
// end (the writer has gone), -1 on an error.
long long readStandardInput(char* buffer, std::size_t size);
