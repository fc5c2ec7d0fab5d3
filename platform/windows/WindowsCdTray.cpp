#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <mmsystem.h>

namespace {
// The default CD drive through the media control interface; false when the command was refused (no drive).
class WindowsCdTray : public CdTray {
public:
    bool open() override { return send(L"set cdaudio door open"); }
    bool close() override { return send(L"set cdaudio door closed"); }

private:
    static bool send(const wchar_t* command) { return mciSendStringW(command, nullptr, 0, nullptr) == 0; }
};
} // namespace

std::shared_ptr<CdTray> makeWindowsCdTray() {
    return std::make_shared<WindowsCdTray>();
}
