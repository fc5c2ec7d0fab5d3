#include "platform/dbus/WaylandToplevelExport.h"

#include "xdg-foreign-unstable-v1-client-protocol.h"
#include "xdg-foreign-unstable-v2-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>

// Compositors offer the second version of the protocol (KWin, wlroots) or only the first (Mutter 43); a
// handle of either names the window to the portal alike.
struct WaylandToplevelExport::Listeners {
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* self = static_cast<WaylandToplevelExport*>(data);
        if (std::strcmp(interface, zxdg_exporter_v2_interface.name) == 0 && !self->exporterV2_)
            self->exporterV2_ = static_cast<zxdg_exporter_v2*>(
                wl_registry_bind(registry, name, &zxdg_exporter_v2_interface, 1));
        else if (std::strcmp(interface, zxdg_exporter_v1_interface.name) == 0 && !self->exporterV1_)
            self->exporterV1_ = static_cast<zxdg_exporter_v1*>(
                wl_registry_bind(registry, name, &zxdg_exporter_v1_interface, 1));
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}
    template <typename Exported> static void handle(void* data, Exported*, const char* handle) {
        static_cast<WaylandToplevelExport*>(data)->handle_ = QString::fromUtf8(handle);
    }
    static constexpr wl_registry_listener registry{&global, &globalRemove};
    static constexpr zxdg_exported_v2_listener exportedV2{&handle<zxdg_exported_v2>};
    static constexpr zxdg_exported_v1_listener exportedV1{&handle<zxdg_exported_v1>};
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
    if (!exported->exportSurface(static_cast<wl_surface*>(surface)))
        return nullptr;
    return exported;
}

WaylandToplevelExport::WaylandToplevelExport(wl_display* display) : display_(display) {}

bool WaylandToplevelExport::exportSurface(wl_surface* surface) {
    queue_ = wl_display_create_queue(display_);
    displayWrapper_ = wl_proxy_create_wrapper(display_);
    if (!queue_ || !displayWrapper_)
        return false;
    wl_proxy_set_queue(static_cast<wl_proxy*>(displayWrapper_), queue_);
    registry_ = wl_display_get_registry(static_cast<wl_display*>(displayWrapper_));
    wl_registry_add_listener(registry_, &Listeners::registry, this);
    if (wl_display_roundtrip_queue(display_, queue_) < 0)
        return false;
    if (exporterV2_) {
        exportedV2_ = zxdg_exporter_v2_export_toplevel(exporterV2_, surface);
        zxdg_exported_v2_add_listener(exportedV2_, &Listeners::exportedV2, this);
    } else if (exporterV1_) {
        exportedV1_ = zxdg_exporter_v1_export(exporterV1_, surface);
        zxdg_exported_v1_add_listener(exportedV1_, &Listeners::exportedV1, this);
    } else {
        return false;
    }
    return wl_display_roundtrip_queue(display_, queue_) >= 0 && !handle_.isEmpty();
}

WaylandToplevelExport::~WaylandToplevelExport() {
    if (exportedV2_)
        zxdg_exported_v2_destroy(exportedV2_);
    if (exportedV1_)
        zxdg_exported_v1_destroy(exportedV1_);
    if (exporterV2_)
        zxdg_exporter_v2_destroy(exporterV2_);
    if (exporterV1_)
        zxdg_exporter_v1_destroy(exporterV1_);
    if (registry_)
        wl_registry_destroy(registry_);
    if (displayWrapper_)
        wl_proxy_wrapper_destroy(displayWrapper_);
    if (queue_) {
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
}
