/*
 * Answers size and mode from the route's primary output, and falls back to the display modes
 * behind it when the reading has none.
 */
#include "platform/linux/RouteDisplayModes.h"

#include "platform/linux/OutputModeChoice.h"

// Both the route and behind_ are refreshed here, so a later fallback also sees fresh data. The
// result reflects only the route's own reading.
bool RouteDisplayModes::read() {
    readRoute();
    read_ = true;
    if (behind_)
        behind_->read();
    return primaryMode().has_value();
}

void RouteDisplayModes::readOnce() {
    if (!read_)
        read();
}

bool RouteDisplayModes::currentMode(DisplayModeRequest& mode) {
    readOnce();
    if (const std::optional<OutputMode> current = primaryMode()) {
        mode = requestFor(*current);
        return true;
    }
    return behind_ && behind_->currentMode(mode);
}

bool RouteDisplayModes::currentSize(int& width, int& height) {
    readOnce();
    if (const std::optional<OutputMode> current = primaryMode()) {
        width = current->width;
        height = current->height;
        return true;
    }
    return behind_ && behind_->currentSize(width, height);
}
