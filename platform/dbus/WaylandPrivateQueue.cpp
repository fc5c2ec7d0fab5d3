/*
 * Gives the program a second event queue on the toolkit's own Wayland display, so it can make
 * requests and wait for their answers without reading the toolkit's queue. ofApplication finds the
 * display through Qt's native interface. listGlobals then wraps the display, puts the wrapper on
 * the private queue, and collects the announced globals in one round trip. bind and offers only
 * search that list afterwards, and the destructor releases the objects in reverse order of their
 * making.
 */
#include "platform/dbus/WaylandPrivateQueue.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <algorithm>

struct WaylandPrivateQueue::Listeners {
    static void global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
        // Announcements are appended as they arrive, so bind's search finds the earliest of an
        // interface.
        static_cast<WaylandPrivateQueue*>(data)->globals_.push_back({interface, name, version});
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}
    static constexpr wl_registry_listener registry{&global, &globalRemove};
};

std::unique_ptr<WaylandPrivateQueue> WaylandPrivateQueue::ofApplication() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // Only a platform whose name starts with wayland is taken for a Wayland client.
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!display)
        return nullptr;
    std::unique_ptr<WaylandPrivateQueue> queue(new WaylandPrivateQueue(display));
    if (!queue->listGlobals())
        return nullptr;
    return queue;
}

WaylandPrivateQueue::WaylandPrivateQueue(wl_display* display) : display_(display) {}

bool WaylandPrivateQueue::listGlobals() {
    queue_ = wl_display_create_queue(display_);
    // The wrapper, not the display, goes on the private queue, so the registry made from it and
    // every object bound through it deliver their events here while the toolkit's objects stay on
    // its own queue.
    displayWrapper_ = wl_proxy_create_wrapper(display_);
    if (!queue_ || !displayWrapper_)
        return false;
    wl_proxy_set_queue(static_cast<wl_proxy*>(displayWrapper_), queue_);
    registry_ = wl_display_get_registry(static_cast<wl_display*>(displayWrapper_));
    wl_registry_add_listener(registry_, &Listeners::registry, this);
    // The registry answers its creation with every global at once, so one round trip fills
    // globals_; false when the connection has failed.
    return roundtrip();
}

void* WaylandPrivateQueue::bind(const wl_interface& interface, uint32_t version) {
    const auto found = std::find_if(globals_.begin(), globals_.end(),
                                    [&](const Global& g) { return g.interface == interface.name; });
    if (found == globals_.end())
        return nullptr;
    // Binds at the lower of the asked and the announced version.
    return wl_registry_bind(registry_, found->name, &interface, std::min(version, found->version));
}

bool WaylandPrivateQueue::offers(const char* interface) const {
    return std::any_of(globals_.begin(), globals_.end(),
                       [&](const Global& g) { return g.interface == interface; });
}

bool WaylandPrivateQueue::roundtrip() {
    // The call returns a negative count when the connection fails.
    return wl_display_roundtrip_queue(display_, queue_) >= 0;
}

void WaylandPrivateQueue::flush() {
    wl_display_flush(display_);
}

wl_surface* WaylandPrivateQueue::surfaceOf(QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window.handle())
        return nullptr;
    return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window));
}

bool WaylandPrivateQueue::isTopLevel(QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && window.handle() && native->nativeResourceForWindow("xdg_toplevel", &window) != nullptr;
}

WaylandPrivateQueue::~WaylandPrivateQueue() {
    if (registry_)
        wl_registry_destroy(registry_);
    if (displayWrapper_)
        wl_proxy_wrapper_destroy(displayWrapper_);
    if (queue_) {
        // Pending requests are sent before the queue they were made on is destroyed.
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
}
