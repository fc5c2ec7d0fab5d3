#include "platform/CommandLine.h"
#include "platform/Logging.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"
#include "platform/windows/WindowsWatchedProgram.h"

#include <windows.h>

#include <vector>

namespace {
// The window style is the show command of the started program's first window (the values are the same).
// With an output handle, the program's output and error output go there.
bool createProcess(const std::wstring& commandLine, WindowStyle style, PROCESS_INFORMATION& process,
                   HANDLE output = nullptr) {
    if (commandLine.empty())
        return false;
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0'); // CreateProcessW may write into the buffer
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(style);
    if (output) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, output ? TRUE : FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        const DWORD error = GetLastError();
        qCWarning(lcCommands, "cannot start %s: %s", utf8FromWide(commandLine).c_str(),
                  systemErrorText(error).c_str());
        return false;
    }
    qCDebug(lcCommands, "started %s, process %lu", utf8FromWide(commandLine).c_str(), process.dwProcessId);
    return true;
}

bool createProcess(const std::wstring& commandLine, WindowStyle style) {
    PROCESS_INFORMATION process{};
    if (!createProcess(commandLine, style, process))
        return false;
    // Never waited for: the handles go at once and the program runs on by itself.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The same, with its output in a pipe of ours; the process is watched until it ends or nobody asks any more.
std::unique_ptr<WatchedProgram> createWatchedProcess(const std::wstring& commandLine, WindowStyle style) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 64 * 1024)) {
        const DWORD error = GetLastError();
        qCWarning(lcCommands, "cannot start %s: CreatePipe: %s", utf8FromWide(commandLine).c_str(),
                  systemErrorText(error).c_str());
        return nullptr;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    PROCESS_INFORMATION process{};
    const bool started = createProcess(commandLine, style, process, writeEnd);
    CloseHandle(writeEnd); // the program holds its own
    if (!started) {
        CloseHandle(readEnd);
        return nullptr;
    }
    CloseHandle(process.hThread);
    return watchProcess(process.hProcess, readEnd);
}

// %NAME% references are replaced as the run box of the system does ("%comspec% /c …"); the rest stays as
// written.
std::wstring withEnvironment(const std::wstring& text) {
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (length == 0)
        return text;
    std::wstring expanded(length, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), length);
    if (written == 0 || written > length)
        return text;
    expanded.resize(written - 1);
    return expanded;
}

// The command line goes to the system as written: it finds the program the way it always does (the
// program's folder, the current folder, the system folders, then PATH; ".exe" added when missing; an
// unquoted path with blanks tried word by word).
class WindowsCommandRunner : public CommandRunner {
public:
    bool startCommandLine(const std::string& commandLine, WindowStyle style) override {
        return createProcess(withEnvironment(wideFromUtf8(commandLine)), style);
    }

    bool startProgram(const std::vector<std::string>& argv, WindowStyle style) override {
        return !argv.empty() && createProcess(wideFromUtf8(joinCommandLine(argv)), style);
    }

    bool startTool(const ToolCommand& tool, WindowStyle style) override {
        return startCommandLine(tool.windowsCommandLine, style);
    }

    std::unique_ptr<WatchedProgram> startWatchedTool(const ToolCommand& tool, WindowStyle style) override {
        return createWatchedProcess(withEnvironment(wideFromUtf8(tool.windowsCommandLine)), style);
    }
};
} // namespace

std::shared_ptr<CommandRunner> makeWindowsCommandRunner() {
    return std::make_shared<WindowsCommandRunner>();
}
