#include "platform/windows/WindowsWatchedProgram.h"

#include "platform/windows/WideText.h"

#include <algorithm>
#include <string>

namespace {

// Where a failing program says why: the end of what it printed.
constexpr size_t keptOutput = 16 * 1024;

class WindowsWatchedProgram : public WatchedProgram {
public:
    WindowsWatchedProgram(HANDLE process, HANDLE output) : process_(process), output_(output) {}
    ~WindowsWatchedProgram() override {
        CloseHandle(output_);
        CloseHandle(process_);
    }
    WindowsWatchedProgram(const WindowsWatchedProgram&) = delete;
    WindowsWatchedProgram& operator=(const WindowsWatchedProgram&) = delete;

    State state() override {
        if (state_.ended)
            return state_;
        const bool ended = WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
        drain(); // after the check: whatever it printed before it ended is in the pipe by now
        if (!ended)
            return state_;
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        state_.ended = true;
        state_.exitCode = int(code);
        // Console programs print in the OEM code page.
        state_.output = utf8FromWide(wideFromCodePage(CP_OEMCP, printed_));
        return state_;
    }

private:
    // Takes what waits in the pipe without blocking, so a talkative program never stalls on a full pipe.
    void drain() {
        DWORD waiting = 0;
        while (PeekNamedPipe(output_, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(output_, buffer, std::min<DWORD>(waiting, sizeof buffer), &got, nullptr) ||
                got == 0)
                return;
            printed_.append(buffer, got);
            if (printed_.size() > keptOutput)
                printed_.erase(0, printed_.size() - keptOutput);
        }
    }

    HANDLE process_;
    HANDLE output_;
    std::string printed_;
    State state_;
};

} // namespace

std::unique_ptr<WatchedProgram> watchProcess(HANDLE process, HANDLE output) {
    return std::make_unique<WindowsWatchedProgram>(process, output);
}
