#pragma once

#include "platform/ScreenCapture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The line the view shows instead of the screen when the capture cannot give it; empty when it can.
QString captureStateMessage(CaptureState state);

// Clears the view (device pixels, deviceRatio of them to a logical one) and writes the message across its
// middle, on one line (cut short with "…" when the view is too narrow).
void drawCaptureMessage(QImage& view, const QString& message, const QColor& background, const QColor& text,
                        const QFont& font, qreal deviceRatio);
