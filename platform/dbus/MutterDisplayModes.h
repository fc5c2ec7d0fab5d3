#pragma once

#include "platform/DisplayModes.h"
#include "platform/OsServices.h"
#include "platform/linux/WaylandOutputs.h"

#include <memory>
#include <optional>

class MutterDisplayConfig;
class QDBusConnection;

// The display modes of a GNOME Wayland desktop, through Mutter's display configuration: a switch is applied
// temporarily (never saved as the user's setting) and counts only when the compositor then reports the new
// mode. While Mutter does not answer, every request goes to the display modes it stands in front of.
class MutterDisplayModes : public DisplayModes {
public:
    MutterDisplayModes(std::shared_ptr<MutterDisplayConfig> config, std::shared_ptr<DisplayModes> others);

    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override;
    bool currentSize(int& width, int& height) override;
    bool currentMode(DisplayModeRequest& mode) override;

private:
    // The primary monitor's mode as Mutter reports it now; nothing while Mutter does not answer.
    std::optional<OutputMode> primaryModeNow() const;

    std::shared_ptr<MutterDisplayConfig> config_;
    std::shared_ptr<DisplayModes> others_;
};

// Puts Mutter in front of os.displayModes where the desktop runs Wayland (natively or through XWayland,
// whose RandR cannot switch) and the bus has Mutter's display configuration; elsewhere changes nothing.
void addMutterDisplayModes(OsServices& os, const QDBusConnection& bus);
