#include "platform/StandardStreams.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {
HANDLE channel = nullptr; // null: the standard output as it is

// The C runtime's descriptor 1, where printf and a library's writes go, onto the error output, or onto
// nothing where the program has none.
void pointRuntimeOutputAtErrors() {
    const int errors = _fileno(stderr);
    if (errors >= 0 && _get_osfhandle(errors) != -1) {
        _dup2(errors, 1);
        return;
    }
    const int nothing = _open("NUL", _O_WRONLY);
    if (nothing >= 0) {
        _dup2(nothing, 1);
        _close(nothing);
    }
}
} // namespace

// A write to a pipe whose reader has gone fails here; it never ends the program.
void surviveClosedPipes() {}

void keepStandardOutputAsChannel() {
    const HANDLE self = GetCurrentProcess();
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE kept = nullptr;
    // Not inheritable: the programs started from here (the toolkit starts them inheriting handles) never hold
    // it.
    if (!output || output == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(self, output, self, &kept, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return;
    channel = kept;
    // The handle the program was given is inherited no more; the C runtime closes it below if it held it.
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    // Children are handed the program's standard output: the error output from now on.
    SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));
    pointRuntimeOutputAtErrors();
}

bool writeChannel(const char* data, std::size_t size) {
    const HANDLE handle = channel ? channel : GetStdHandle(STD_OUTPUT_HANDLE);
    while (size > 0) {
        DWORD written = 0;
        const DWORD piece = DWORD(std::min<std::size_t>(size, 1 << 20));
        if (!WriteFile(handle, data, piece, &written, nullptr))
            return false;
        data += written;
        size -= written;
    }
    return true;
}

long long readStandardInput(char* buffer, std::size_t size) {
    DWORD got = 0;
    const DWORD wanted = DWORD(std::min<std::size_t>(size, 1 << 20));
    if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, wanted, &got, nullptr))
        return got;
    // The writer has closed its end.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}
