#pragma once

#include <string>

// What the system says of an error code (GetLastError's, or an HRESULT), for the trace: the number and,
// where the system has words for it, those words ("error 2: The system cannot find the file specified.").
std::string systemErrorText(unsigned long code);
