#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_registry;
struct wl_surface;

// The toolkit's own Wayland connection with an event queue of ours: what is asked through it is answered
// here, by round trips, while the toolkit goes on reading its own queue.
class WaylandPrivateQueue {
public:
    // Null where the program is no Wayland client (or the compositor cannot be reached).
    static std::unique_ptr<WaylandPrivateQueue> ofApplication();
    ~WaylandPrivateQueue();
    WaylandPrivateQueue(const WaylandPrivateQueue&) = delete;
    WaylandPrivateQueue& operator=(const WaylandPrivateQueue&) = delete;

    // The compositor's first global of this interface, bound on our queue at the version asked for (or the
    // one offered, if lower); null when the compositor offers none.
    void* bind(const wl_interface& interface, uint32_t version);
    // Whether the compositor has announced a global of this interface (as the toolkit saw it too).
    bool offers(const char* interface) const;
    // Sends what was asked and waits until every answer to it has arrived; false when the connection fails.
    bool roundtrip();
    // Sends what was asked without waiting for answers.
    void flush();

    // The surface of a window that is shown, null before.
    static wl_surface* surfaceOf(QWindow& window);
    // Whether that surface already has its top-level role: anything else named as a top level is a protocol
    // error that ends the program's connection.
    static bool isTopLevel(QWindow& window);

private:
    explicit WaylandPrivateQueue(wl_display* display);
    bool listGlobals();

    struct Global {
        std::string interface;
        uint32_t name;
        uint32_t version;
    };
    struct Listeners;
    wl_display* display_;
    wl_event_queue* queue_ = nullptr;
    void* displayWrapper_ = nullptr;
    wl_registry* registry_ = nullptr;
    std::vector<Global> globals_;
};
