#pragma once

#include "platform/DisplayModes.h"
#include "platform/linux/WaylandOutputs.h"

#include <memory>
#include <optional>

// A Wayland desktop's route to the display mode, standing in front of the display modes behind it (the
// program's own X server, which cannot switch there). One reading of the route serves until the next read();
// while the route has none (the desktop did not answer), the size and mode come from behind.
class RouteDisplayModes : public DisplayModes {
public:
    bool read() final;
    bool asksOtherPrograms() const final { return true; }
    bool currentSize(int& width, int& height) final;
    bool currentMode(DisplayModeRequest& mode) final;

protected:
    explicit RouteDisplayModes(std::shared_ptr<DisplayModes> behind) : behind_(std::move(behind)) {}

    // Takes the reading where none was taken since the route was made.
    void readOnce();
    // Asks the desktop and keeps its answer as the reading.
    virtual void readRoute() = 0;
    // The primary output's mode in the reading; nullopt without one.
    virtual std::optional<OutputMode> primaryMode() const = 0;

    std::shared_ptr<DisplayModes> behind_;

private:
    bool read_ = false;
};
