/*
 * Decides once what kind of graphical session is running, from the toolkit platform name and
 * whether WAYLAND_DISPLAY is set. Only for the xcb platform does it also read the X server's RandR
 * output names, over a connection opened and closed for that single query. The classification is
 * cached in the object, so the environment and the server are read on the first kind() call only.
 */
#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <memory>

namespace {
// The names of the X server's outputs, through a connection of our own; empty when there is no X server
// or it has no RandR.
std::vector<std::string> xOutputNames() {
    std::vector<std::string> names;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return names;
    {
        XErrorTrap trap(display);
        int eventBase = 0, errorBase = 0;
        // Without RandR the list stays empty.
        if (XRRQueryExtension(display, &eventBase, &errorBase)) {
            XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
            // A null resources pointer simply ends the loop, so a failed request yields no names.
            for (int i = 0; resources && i < resources->noutput; ++i)
                if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i])) {
                    // Built from the name and its stated length, not by searching for a
                    // terminator.
                    names.emplace_back(output->name, size_t(output->nameLen));
                    XRRFreeOutputInfo(output);
                }
            if (resources)
                XRRFreeScreenResources(resources);
        }
    }
    XCloseDisplay(display);
    return names;
}

// Decided once, the first time a tool asks: start-up does not pay for the extra connection.
class LinuxSessionInfo : public SessionInfo {
public:
    explicit LinuxSessionInfo(std::string toolkitPlatform) : toolkitPlatform_(std::move(toolkitPlatform)) {}

    SessionKind kind() override {
        if (!known_) {
            const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
            // A variable that is set but empty counts as not set.
            const bool named = waylandDisplay && *waylandDisplay;
            kind_ = classifySession(toolkitPlatform_, named,
                                    toolkitPlatform_ == "xcb" ? xOutputNames() : std::vector<std::string>());
            known_ = true;
            qCDebug(lcDesktop, "session: %s (toolkit platform %s, WAYLAND_DISPLAY %s)",
                    sessionKindName(kind_), toolkitPlatform_.c_str(), named ? "set" : "not set");
        }
        return kind_;
    }

private:
    std::string toolkitPlatform_;
    bool known_ = false;
    SessionKind kind_ = SessionKind::Other;
};
} // namespace

std::shared_ptr<SessionInfo> makeLinuxSessionInfo(const std::string& toolkitPlatform) {
    return std::make_shared<LinuxSessionInfo>(toolkitPlatform);
}
