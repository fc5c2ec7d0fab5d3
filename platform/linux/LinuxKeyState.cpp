#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// The keyboard as the X server sees it, through a connection of our own so it never disturbs the toolkit's.
// Wayland sessions without XWayland have no such query: F4 then never reads as down.
class LinuxKeyState : public KeyState {
public:
    ~LinuxKeyState() override {
        if (display_)
            XCloseDisplay(display_);
    }

    bool isF4Down() override {
        if (!connect())
            return false;
        char keys[32] = {};
        XQueryKeymap(display_, keys);
        return (keys[f4_ >> 3] & (1 << (f4_ & 7))) != 0;
    }

private:
    // Opened on first use, tried once: a program that never asks pays nothing.
    bool connect() {
        if (!tried_) {
            tried_ = true;
            display_ = XOpenDisplay(nullptr);
            if (display_)
                f4_ = XKeysymToKeycode(display_, XK_F4);
            if (!display_ || f4_ == 0)
                qCWarning(lcDesktop, "F4 cannot be read from X display %s: %s", XDisplayName(nullptr),
                          display_ ? "no key code for F4" : "cannot open it");
        }
        return display_ && f4_ != 0;
    }

    bool tried_ = false;
    Display* display_ = nullptr;
    KeyCode f4_ = 0;
};
} // namespace

std::shared_ptr<KeyState> makeLinuxKeyState() {
    return std::make_shared<LinuxKeyState>();
}
