#pragma once

#include <memory>
#include <string>
#include <vector>

// The kind of display session the program runs in: it decides which route a tool takes (the X server's
// own requests, or the desktop's Wayland interfaces).
enum class SessionKind { X11, XWayland, Wayland, Other };

// toolkitPlatform: the toolkit's windowing backend ("xcb", "wayland", "offscreen"…); waylandDisplayNamed:
// the environment names a Wayland display; xOutputNames: the outputs the X server reports (XWayland names
// its own XWAYLAND0, XWAYLAND1…), empty when they could not be read.
SessionKind classifySession(const std::string& toolkitPlatform, bool waylandDisplayNamed,
                            const std::vector<std::string>& xOutputNames);
const char* sessionKindName(SessionKind kind);

class SessionInfo {
public:
    virtual ~SessionInfo() = default;
    virtual SessionKind kind() = 0;
};

// True where a Wayland compositor owns the screen, the keys of other programs and window placement: natively,
// or with the program on XWayland. An absent service counts as neither.
bool underWayland(SessionKind kind);
bool underWayland(const std::shared_ptr<SessionInfo>& session);
