#include "utilities/magnifier/ZoomDrawing.h"

#include "utilities/magnifier/ZoomArithmetic.h"

#include <QPainter>

void drawZoomedCapture(QImage& view, const CapturedImage& captured, QSize destination,
                       const QColor& background) {
    view.fill(background);
    if (captured.width <= 0 || captured.height <= 0 || destination.isEmpty() ||
        captured.argb.size() < size_t(captured.width) * size_t(captured.height))
        return;
    // Every captured pixel is opaque: drawn as RGB32 the stretch is a plain nearest-pixel copy.
    const QImage source(reinterpret_cast<const uchar*>(captured.argb.data()), captured.width, captured.height,
                        captured.width * 4, QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), destination), source, source.rect());
}

void drawGridLines(QImage& view, float zoomFactor, const QBrush& brush) {
    const int width = view.width(), height = view.height();
    QPainter painter(&view);
    for (int x : gridLinePositions(width, zoomFactor))
        painter.fillRect(x, 0, 1, height, brush);
    for (int y : gridLinePositions(height, zoomFactor))
        painter.fillRect(0, y, width, 1, brush);
}
