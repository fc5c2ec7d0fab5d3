#pragma once

#include <X11/Xlib.h>

#include <string>

// Catches the X errors of a few requests on one of our own connections: Xlib's default handler would
// end the program. The handler is process-wide, so the previous one comes back when the trap goes.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display_(display), previous_(XSetErrorHandler(count)) {
        errors() = 0;
    }
    ~XErrorTrap() { XSetErrorHandler(previous_); }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to answer every request sent so far; true when one of them failed.
    bool failed() {
        XSync(display_, False);
        return errors() != 0;
    }

    // The first error caught, as the server names it, with the request that failed; "" when none.
    std::string firstError() const {
        if (errors() == 0)
            return {};
        char text[128] = {};
        XGetErrorText(display_, first().error_code, text, sizeof text);
        return std::string(text) + " (request " + std::to_string(first().request_code) + "." +
               std::to_string(first().minor_code) + ")";
    }

private:
    static int& errors() {
        static int count = 0;
        return count;
    }
    static XErrorEvent& first() {
        static XErrorEvent event{};
        return event;
    }
    static int count(Display*, XErrorEvent* event) {
        if (errors()++ == 0)
            first() = *event;
        return 0;
    }

    Display* display_;
    XErrorHandler previous_;
};
