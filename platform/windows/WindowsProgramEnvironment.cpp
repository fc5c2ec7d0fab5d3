#include "platform/ProgramEnvironment.h"
#include "platform/windows/WideText.h"

#include <windows.h>

std::vector<EnvironmentVariable> backendEnvironment() {
    return {
        {"%NAME%",
         "any variable a command line names (%ComSpec%, %SystemRoot% …), as the run box expands it"},
        {"PATH", "where every program the toolbox starts is looked for"},
    };
}

namespace {
// Qt's own command-line parser does the same: a program started from a console whose handles it was given
// (a pipe, a file, the console of a program that asked for one) writes there; a GUI program started from the
// desktop or from cmd.exe has none, and shows a box.
bool hasStandardOutput() {
    if (GetConsoleWindow())
        return true;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESTDHANDLES) != 0;
}
} // namespace

void showCommandLineText(const std::string& utf8Text, const std::string& utf8Title) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!hasStandardOutput() || output == nullptr || output == INVALID_HANDLE_VALUE) {
        MessageBoxW(nullptr, wideFromUtf8(utf8Text).c_str(), wideFromUtf8(utf8Title).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(output, &mode)) {
        // A console shows UTF-16 whatever its code page.
        const std::wstring wide = wideFromUtf8(utf8Text);
        WriteConsoleW(output, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        WriteFile(output, utf8Text.data(), DWORD(utf8Text.size()), &written, nullptr);
    }
}
