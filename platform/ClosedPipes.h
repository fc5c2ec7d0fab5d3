#pragma once

// For a program that writes to a pipe its parent reads: once the parent has gone, a write fails (and is
// dropped) instead of ending the program, which then ends in its own way.
void surviveClosedPipes();
