#pragma once

#include <QString>

#include <memory>

class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct zxdg_exported_v2;
struct zxdg_exporter_v2;

// A top-level window of the program exported to other Wayland clients through the compositor's xdg-foreign
// protocol, so that a desktop service (the portal's dialog) can stand over it. The handle stays good while
// this object lives.
class WaylandToplevelExport {
public:
    // Null where the program is no Wayland client, the window has no surface yet, or the compositor does not
    // export windows.
    static std::unique_ptr<WaylandToplevelExport> exportWindow(QWindow& window);
    ~WaylandToplevelExport();
    WaylandToplevelExport(const WaylandToplevelExport&) = delete;
    WaylandToplevelExport& operator=(const WaylandToplevelExport&) = delete;

    QString handle() const { return handle_; }

private:
    explicit WaylandToplevelExport(wl_display* display);
    bool exportSurface(void* surface);

    struct Listeners;
    wl_display* display_;
    wl_event_queue* queue_ = nullptr; // the program's toolkit reads its own queue; ours is answered here
    void* displayWrapper_ = nullptr;
    wl_registry* registry_ = nullptr;
    zxdg_exporter_v2* exporter_ = nullptr;
    zxdg_exported_v2* exported_ = nullptr;
    QString handle_;
};
