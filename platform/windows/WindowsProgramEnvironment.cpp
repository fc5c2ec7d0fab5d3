#include "platform/ProgramEnvironment.h"
#include "platform/windows/WideText.h"

#include <windows.h>

std::vector<EnvironmentVariable> backendEnvironment() {
    return {
        {"%NAME%", "any variable a command line names (%SystemRoot%, %windir% …), as the run box expands it"},
        {"PATH", "where every program the toolbox starts is looked for"},
    };
}

namespace {
enum class Output { Console, FileOrPipe, None };

// Qt's own command-line parser shows a box unless the program has somewhere to write: a console, or handles
// it was given (cmd.exe's "> file", a pipe). A GUI program started from the desktop or from cmd.exe without
// a redirection has neither.
Output standardOutput(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return Output::None;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode))
        return Output::Console;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ? Output::FileOrPipe : Output::None;
}
} // namespace

void showCommandLineText(const std::string& utf8Text, const std::string& utf8Title) {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    switch (standardOutput(handle)) {
    case Output::Console: {
        // A console shows UTF-16 whatever its code page.
        const std::wstring wide = wideFromUtf8(utf8Text);
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        break;
    }
    case Output::FileOrPipe:
        WriteFile(handle, utf8Text.data(), DWORD(utf8Text.size()), &written, nullptr);
        break;
    case Output::None:
        MessageBoxW(nullptr, wideFromUtf8(utf8Text).c_str(), wideFromUtf8(utf8Title).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        break;
    }
}
