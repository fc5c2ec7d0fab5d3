/*
 * Decides the session kind from the toolkit's backend first and the X server's output names
 * second. It also names each kind for messages, and folds XWayland and native Wayland together for
 * callers that only ask whether a compositor owns the screen.
 */
#include "platform/SessionKind.h"

#include <algorithm>

SessionKind classifySession(const std::string& toolkitPlatform, bool waylandDisplayNamed,
                            const std::vector<std::string>& xOutputNames) {
    // A prefix match, so any backend name starting with "wayland" counts.
    if (toolkitPlatform.rfind("wayland", 0) == 0)
        return SessionKind::Wayland;
    if (toolkitPlatform != "xcb")
        return SessionKind::Other;
    // One output named XWAYLAND… is enough: outputs {"XWAYLAND0"} give XWayland, {"eDP-1"} give
    // X11. With no outputs read, a named Wayland display makes it XWayland.
    if (std::any_of(xOutputNames.begin(), xOutputNames.end(),
                    [](const std::string& name) { return name.rfind("XWAYLAND", 0) == 0; }))
        return SessionKind::XWayland;
    // Outputs named otherwise belong to a real X server, even when started from a Wayland desktop.
    return xOutputNames.empty() && waylandDisplayNamed ? SessionKind::XWayland : SessionKind::X11;
}

const char* sessionKindName(SessionKind kind) {
    switch (kind) {
    case SessionKind::X11:
        return "X11";
    case SessionKind::XWayland:
        return "XWayland";
    case SessionKind::Wayland:
        return "Wayland";
    case SessionKind::Other:
        break;
    }
    return "other";
}

bool underWayland(SessionKind kind) {
    return kind == SessionKind::Wayland || kind == SessionKind::XWayland;
}

bool underWayland(const std::shared_ptr<SessionInfo>& session) {
    return session && underWayland(session->kind());
}
