#include "platform/StandardStreams.h"

#include <windows.h>

#include <algorithm>

// A write to a pipe whose reader has gone fails here; it never ends the program.
void surviveClosedPipes() {}

long long readStandardInput(char* buffer, std::size_t size) {
    DWORD got = 0;
    const DWORD wanted = DWORD(std::min<std::size_t>(size, 1 << 20));
    if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, wanted, &got, nullptr))
        return got;
    // The writer has closed its end.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}
