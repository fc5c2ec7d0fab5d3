#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A message in the desktop's own notification area: seen wherever the desktop shows it, even where a
// window of the program cannot place itself.
struct DesktopNotification {
    struct Action {
        std::string key;   // told back when the user picks it; "default" is a click on the message itself
        std::string label; // the button's caption
    };
    std::string appName; // the program's name as the user knows it
    std::string appId;   // its desktop entry's name, which is also its icon's; may be empty
    std::string summary;
    std::string body;
    std::vector<Action> actions;
    bool urgent = false; // stays until the user answers it
};

// Why a notification went away.
enum class NotificationEnd { Expired, DismissedByUser, ClosedByProgram, Other };

class DesktopNotifier {
public:
    using Id = std::uint32_t; // the program's own number for a notification, never 0

    struct Callbacks {
        std::function<void(const std::string& actionKey)> actionInvoked;
        std::function<void(NotificationEnd)> closed;
    };

    virtual ~DesktopNotifier() = default;
    // Shows a new notification; the callbacks run on the toolkit's thread until it is closed or ends.
    virtual Id show(const DesktopNotification& notification, Callbacks callbacks) = 0;
    // Replaces the content of a notification still shown.
    virtual void update(Id id, const DesktopNotification& notification) = 0;
    // Takes it away; its callbacks are not called again.
    virtual void close(Id id) = 0;
};
