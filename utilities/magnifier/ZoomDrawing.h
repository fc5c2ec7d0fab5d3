#pragma once

#include "platform/ScreenCapture.h"

#include <QBrush>
#include <QImage>

// Clears the view, then stretches the whole capture into it from the origin to the destination size;
// whatever lies beyond the view is clipped. An empty capture leaves the view cleared.
void drawZoomedCapture(QImage& view, const CapturedImage& captured, QSize destination,
                       const QColor& background);

// One-pixel lines of the brush at every grid position across and down the view.
void drawGridLines(QImage& view, float zoomFactor, const QBrush& brush);
