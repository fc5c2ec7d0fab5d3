#pragma once

#include <string>

class QWindow;

// Bringing a window of the program's to the front where the desktop lets a window come forward only with a
// token of the user's latest input (Wayland's xdg-activation): the program the user just used asks for the
// token and hands it to the program whose window is to come forward.
class WindowActivation {
public:
    virtual ~WindowActivation() = default;
    // A token for the user's latest input in this program, on window where given; empty when none is given.
    virtual std::string tokenFor(QWindow* window) = 0;
    // Brings window (shown) to the front with a token another program handed over.
    virtual bool activate(QWindow& window, const std::string& token) = 0;
};
