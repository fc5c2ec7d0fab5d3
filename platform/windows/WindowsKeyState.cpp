#include "platform/windows/WindowsBackends.h"

#include <windows.h>

namespace {
// The key's state at this moment, whatever window has the focus (the high bit: down now).
class WindowsKeyState : public KeyState {
public:
    bool isF4Down() override { return (GetAsyncKeyState(VK_F4) & 0x8000) != 0; }
};
} // namespace

std::shared_ptr<KeyState> makeWindowsKeyState() {
    return std::make_shared<WindowsKeyState>();
}
