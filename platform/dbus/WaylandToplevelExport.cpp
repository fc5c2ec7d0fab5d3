/*
 * Exports one of the program's top-level surfaces through xdg-foreign on a private event queue and
 * keeps the handle the compositor returns. exportWindow checks the surface and its role and makes
 * the queue. exportSurface binds the second protocol version or else the first, asks for the
 * export and waits one round trip for the handle event, which Listeners writes into handle_. The
 * exported and exporter objects are destroyed in the destructor's body, before the queue member
 * they live on.
 */
#include "platform/dbus/WaylandToplevelExport.h"

#include "platform/Logging.h"
#include "platform/dbus/WaylandPrivateQueue.h"

#include "xdg-foreign-unstable-v1-client-protocol.h"
#include "xdg-foreign-unstable-v2-client-protocol.h"

#include <QWindow>

struct WaylandToplevelExport::Listeners {
    // One template serves the handle events of both versions, since they differ only in the object
    // type.
    template <typename Exported> static void handle(void* data, Exported*, const char* handle) {
        static_cast<WaylandToplevelExport*>(data)->handle_ = QString::fromUtf8(handle);
    }
    static constexpr zxdg_exported_v2_listener exportedV2{&handle<zxdg_exported_v2>};
    static constexpr zxdg_exported_v1_listener exportedV1{&handle<zxdg_exported_v1>};
};

std::unique_ptr<WaylandToplevelExport> WaylandToplevelExport::exportWindow(QWindow& window) {
    wl_surface* surface = WaylandPrivateQueue::surfaceOf(window);
    // Only a surface that already has its top-level role may be exported.
    if (!surface || !WaylandPrivateQueue::isTopLevel(window))
        return nullptr;
    std::unique_ptr<WaylandPrivateQueue> queue = WaylandPrivateQueue::ofApplication();
    if (!queue)
        return nullptr;
    std::unique_ptr<WaylandToplevelExport> exported(new WaylandToplevelExport(std::move(queue)));
    if (!exported->exportSurface(surface))
        return nullptr;
    return exported;
}

WaylandToplevelExport::WaylandToplevelExport(std::unique_ptr<WaylandPrivateQueue> queue)
    : queue_(std::move(queue)) {}

// Compositors offer the second version of the protocol (KWin, wlroots) or only the first (Mutter 43); a
// handle of either names the window to the portal alike.
bool WaylandToplevelExport::exportSurface(wl_surface* surface) {
    // Version 2 is tried first and version 1 only when 2 is absent, so at most one exporter is
    // held.
    exporterV2_ = static_cast<zxdg_exporter_v2*>(queue_->bind(zxdg_exporter_v2_interface, 1));
    if (!exporterV2_)
        exporterV1_ = static_cast<zxdg_exporter_v1*>(queue_->bind(zxdg_exporter_v1_interface, 1));
    if (exporterV2_) {
        exportedV2_ = zxdg_exporter_v2_export_toplevel(exporterV2_, surface);
        zxdg_exported_v2_add_listener(exportedV2_, &Listeners::exportedV2, this);
    } else if (exporterV1_) {
        exportedV1_ = zxdg_exporter_v1_export(exporterV1_, surface);
        zxdg_exported_v1_add_listener(exportedV1_, &Listeners::exportedV1, this);
    } else {
        qCDebug(lcDesktop, "the compositor offers no xdg-foreign: the portal's dialog stands alone");
        return false;
    }
    // A failed round trip and an empty handle both end in null from exportWindow, and the
    // destructor then releases whatever was bound.
    if (queue_->roundtrip() && !handle_.isEmpty())
        return true;
    qCWarning(lcDesktop, "the compositor gave no handle for the exported window");
    return false;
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
}
