#pragma once

#include <QString>

#include <memory>

class QWindow;
class WaylandPrivateQueue;
struct wl_surface;
struct zxdg_exported_v1;
struct zxdg_exported_v2;
struct zxdg_exporter_v1;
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
    explicit WaylandToplevelExport(std::unique_ptr<WaylandPrivateQueue> queue);
    bool exportSurface(wl_surface* surface);

    struct Listeners;
    std::unique_ptr<WaylandPrivateQueue> queue_; // first made, last gone: every object below lives on it
    zxdg_exporter_v2* exporterV2_ = nullptr;
    zxdg_exporter_v1* exporterV1_ = nullptr;
    zxdg_exported_v2* exportedV2_ = nullptr;
    zxdg_exported_v1* exportedV1_ = nullptr;
    QString handle_;
};
