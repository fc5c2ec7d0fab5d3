/*
 * Turns a window id into the parent-window string a portal call takes. Natively on Wayland it
 * exports the window through WaylandToplevelExport and keeps that export until the next call or
 * release.
 */
#include "platform/dbus/PortalParentWindow.h"

#include "platform/dbus/WaylandToplevelExport.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

QWindow* programWindow(std::uint64_t id) {
    // Only windows that exist at the window system: asking others for their id would create them.
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && std::uint64_t(window->winId()) == id)
            return window;
    return nullptr;
}

} // namespace

PortalParentWindow::PortalParentWindow() = default;
PortalParentWindow::~PortalParentWindow() = default;

QString PortalParentWindow::identifierFor(std::uint64_t window) {
    // An earlier export goes first, so at most one is held; on X11 or after a failed export none
    // is.
    release();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return window ? QStringLiteral("x11:%1").arg(window, 0, 16) : QString();
    if (!platform.startsWith(QLatin1String("wayland")))
        return {};
    QWindow* shown = programWindow(window);
    if (!shown)
        return {};
    exported_ = WaylandToplevelExport::exportWindow(*shown);
    return exported_ ? QStringLiteral("wayland:") + exported_->handle() : QString();
}

void PortalParentWindow::release() {
    exported_.reset();
}
