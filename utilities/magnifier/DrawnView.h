#pragma once

#include "platform/ScreenCapture.h"

#include <QRgb>
#include <QSize>

// What a drawn view depends on besides the captured pixels. A still cursor is redrawn every 300 ms, and
// mostly the screen under it has not changed: such a pass would draw exactly what the view shows.
struct DrawnView {
    QSize view;
    QSize destination; // the size the capture is stretched to
    float zoomFactor = 0;
    bool grid = false; // the grid ticked (it shows from 300% on)
    QRgb background = 0;
    bool captured = false;

    bool operator==(const DrawnView&) const = default;
};

// True when drawing `next` from `nextPixels` gives what drawing `shown` from `shownPixels` gave.
bool drawsTheSame(const DrawnView& shown, const CapturedImage& shownPixels, const DrawnView& next,
                  const CapturedImage& nextPixels);
