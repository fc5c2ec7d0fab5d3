#include "platform/ClosedPipes.h"

// A write to a pipe whose reader has gone fails here; it never ends the program.
void surviveClosedPipes() {}
