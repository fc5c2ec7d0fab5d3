#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {
// Sets the window manager's _NET_WM_STATE hints through a connection of our own. The toolkit merges what
// it finds in the property of a window it is about to map, so states set before the map stay.
class LinuxWindowHints : public WindowHints {
public:
    ~LinuxWindowHints() override {
        if (display_)
            XCloseDisplay(display_);
    }

    void skipTaskbar(std::uint64_t window) override {
        if (!connect() || window == 0)
            return;
        const Window id = static_cast<Window>(window);
        XErrorTrap trap(display_);
        const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
        const Atom added[] = {XInternAtom(display_, "_NET_WM_STATE_SKIP_TASKBAR", False),
                              XInternAtom(display_, "_NET_WM_STATE_SKIP_PAGER", False)};
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, id, &attributes)) {
            qCWarning(lcDesktop, "taskbar hint: window 0x%lx: %s", id, trap.firstError().c_str());
            return;
        }
        if (attributes.map_state == IsUnmapped) {
            std::vector<Atom> states = currentStates(id, state);
            for (Atom atom : added)
                if (std::find(states.begin(), states.end(), atom) == states.end())
                    states.push_back(atom);
            XChangeProperty(display_, id, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
        } else {
            // A mapped window belongs to the window manager: ask it (EWMH _NET_WM_STATE, action "add").
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = id;
            event.xclient.message_type = state;
            event.xclient.format = 32;
            event.xclient.data.l[0] = 1;
            event.xclient.data.l[1] = long(added[0]);
            event.xclient.data.l[2] = long(added[1]);
            event.xclient.data.l[3] = 1; // a normal application
            XSendEvent(display_, DefaultRootWindow(display_), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }
        // Waits until the server has it, before the toolkit maps the window.
        if (trap.failed())
            qCWarning(lcDesktop, "taskbar hint on window 0x%lx: %s", id, trap.firstError().c_str());
    }

private:
    std::vector<Atom> currentStates(Window window, Atom state) {
        std::vector<Atom> states;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, state, 0, 1024, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data && type == XA_ATOM && format == 32) {
            const auto* atoms = reinterpret_cast<const unsigned long*>(data);
            states.assign(atoms, atoms + count);
        }
        if (data)
            XFree(data);
        return states;
    }

    // Opened on first use, tried once.
    bool connect() {
        if (!tried_) {
            tried_ = true;
            display_ = XOpenDisplay(nullptr);
            if (!display_)
                qCWarning(lcDesktop, "window hints: cannot open X display %s", XDisplayName(nullptr));
        }
        return display_ != nullptr;
    }

    bool tried_ = false;
    Display* display_ = nullptr;
};
} // namespace

std::shared_ptr<WindowHints> makeLinuxWindowHints() {
    return std::make_shared<LinuxWindowHints>();
}
