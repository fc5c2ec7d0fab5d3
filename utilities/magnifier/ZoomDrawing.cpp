#include "utilities/magnifier/ZoomDrawing.h"

#include "utilities/magnifier/ZoomArithmetic.h"

#include <QPainter>

void drawZoomedCapture(QImage& view, const CapturedImage& captured, QSize destination,
                       const QColor& background) {
    if (captured.width <= 0 || captured.height <= 0 || destination.isEmpty() ||
        captured.argb.size() < size_t(captured.width) * size_t(captured.height)) {
        view.fill(background);
        return;
    }
    // Mostly the stretched capture covers the whole view, every pixel of it written below.
    if (destination.width() < view.width() || destination.height() < view.height())
        view.fill(background);
    // Every captured pixel is opaque: drawn as RGB32 the stretch is a plain nearest-pixel copy.
    const QImage source(reinterpret_cast<const uchar*>(captured.argb.data()), captured.width, captured.height,
                        captured.width * 4, QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), destination), source, source.rect());
}

void drawGridLines(QImage& view, float zoomFactor, const QBrush& brush) {
    // The lines are one pixel wide: written straight into the pixels, the pattern aligned to the view's
    // origin, which costs a fraction of filling hundreds of one-pixel rectangles with a pattern brush.
    const QImage pattern = brush.textureImage().convertToFormat(QImage::Format_RGB32);
    if (pattern.isNull())
        return;
    if (view.depth() != 32)
        view.convertTo(QImage::Format_RGB32);
    const int width = view.width(), height = view.height();
    const auto patternAt = [&pattern](int x, int y) {
        return reinterpret_cast<const QRgb*>(
            pattern.constScanLine(y % pattern.height()))[x % pattern.width()];
    };
    // A line at the far edge itself lies outside the view.
    QVector<int> columns = gridLinePositions(width, zoomFactor);
    columns.removeIf([width](int x) { return x >= width; });
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x : columns)
            line[x] = patternAt(x, y);
    }
    for (int y : gridLinePositions(height, zoomFactor)) {
        if (y >= height)
            break;
        QRgb* line = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = patternAt(x, y);
    }
}
