#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class WaylandToplevelExport;

// A window of the program as the desktop's portals name a parent window: "x11:<hex id>" on X11 and
// XWayland, "wayland:<handle>" natively on Wayland where the compositor exports windows (xdg-foreign), empty
// where neither applies. A Wayland handle is good while this object keeps it exported.
class PortalParentWindow {
public:
    PortalParentWindow();
    ~PortalParentWindow();
    PortalParentWindow(const PortalParentWindow&) = delete;
    PortalParentWindow& operator=(const PortalParentWindow&) = delete;

    // window: the window system's id of one of the program's windows (QWindow::winId()).
    QString identifierFor(std::uint64_t window);
    // Lets an exported handle go.
    void release();

private:
    std::unique_ptr<WaylandToplevelExport> exported_;
};
