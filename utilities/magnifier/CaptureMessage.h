#pragma once

#include "platform/ScreenCapture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

// The line the view shows instead of the screen when the capture cannot give it; empty when it can.
QString captureStateMessage(CaptureState state);

// The message broken into lines no wider than `width` pixels of `font`, breaking where Unicode allows (in
// Chinese, between any two characters). When it needs more than maxLines, the last line is cut short with
// "…".
QStringList captureMessageLines(const QString& message, const QFont& font, int width, int maxLines);

// Clears the view (device pixels, deviceRatio of them to a logical one) and writes the message across its
// middle, on as few lines as it fits in (at most three; cut short with "…" when the view is too small).
void drawCaptureMessage(QImage& view, const QString& message, const QColor& background, const QColor& text,
                        const QFont& font, qreal deviceRatio);
