#include "platform/dbus/WaylandToplevelExport.h"

#include "xdg-foreign-unstable-v2-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>

struct WaylandToplevelExport::Listeners {
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* self = static_cast<WaylandToplevelExport*>(data);
        if (!self->exporter_ && std::strcmp(interface, zxdg_exporter_v2_interface.name) == 0)
            self->exporter_ = static_cast<zxdg_exporter_v2*>(
                wl_registry_bind(registry, name, &zxdg_exporter_v2_interface, 1));
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}
    static void handle(void* data, zxdg_exported_v2*, const char* handle) {
        static_cast<WaylandToplevelExport*>(data)->handle_ = QString::fromUtf8(handle);
    }
    static constexpr wl_registry_listener registry{&global, &globalRemove};
    static constexpr zxdg_exported_v2_listener exported{&handle};
};

std::unique_ptr<WaylandToplevelExport> WaylandToplevelExport::exportWindow(QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window.handle())
        return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    void* surface = native->nativeResourceForWindow("surface", &window);
    // Only a surface that already has its top-level role may be exported; anything else is a protocol error
    // that ends the program's connection.
    const bool topLevel = native->nativeResourceForWindow("xdg_toplevel", &window) != nullptr;
    if (!display || !surface || !topLevel)
        return nullptr;
    std::unique_ptr<WaylandToplevelExport> exported(new WaylandToplevelExport(display));
    if (!exported->exportSurface(surface))
        return nullptr;
    return exported;
}

WaylandToplevelExport::WaylandToplevelExport(wl_display* display) : display_(display) {}

bool WaylandToplevelExport::exportSurface(void* surface) {
    queue_ = wl_display_create_queue(display_);
    displayWrapper_ = wl_proxy_create_wrapper(display_);
    if (!queue_ || !displayWrapper_)
        return false;
    wl_proxy_set_queue(static_cast<wl_proxy*>(displayWrapper_), queue_);
    registry_ = wl_display_get_registry(static_cast<wl_display*>(displayWrapper_));
    wl_registry_add_listener(registry_, &Listeners::registry, this);
    if (wl_display_roundtrip_queue(display_, queue_) < 0 || !exporter_)
        return false;
    exported_ = zxdg_exporter_v2_export_toplevel(exporter_, static_cast<wl_surface*>(surface));
    zxdg_exported_v2_add_listener(exported_, &Listeners::exported, this);
    return wl_display_roundtrip_queue(display_, queue_) >= 0 && !handle_.isEmpty();
}

WaylandToplevelExport::~WaylandToplevelExport() {
    if (exported_)
        zxdg_exported_v2_destroy(exported_);
    if (exporter_)
        zxdg_exporter_v2_destroy(exporter_);
    if (registry_)
        wl_registry_destroy(registry_);
    if (displayWrapper_)
        wl_proxy_wrapper_destroy(displayWrapper_);
    if (queue_) {
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
}
