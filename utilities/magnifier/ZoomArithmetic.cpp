/*
 * Pure arithmetic of the magnifier, kept apart from widgets and drawing: each function maps the
 * window's current values to a result and keeps no state.
 */
#include "utilities/magnifier/ZoomArithmetic.h"

#include <Qt>

#include <cmath>
#include <cstdint>

// Under the default rounding mode nearbyint sends ties to even.
int roundHalfEven(double value) {
    return int(std::nearbyint(value));
}

namespace {
struct Axis {
    int sourceOffset;
    int sourceLength;
    int destinationLength;
};

// One axis of a pass. The division is done in double precision like the rest of the arithmetic;
// the zoom factor itself is single precision.
Axis zoomAxis(int view, float zoomFactor) {
    const double z = zoomFactor;
    // Half the source span, so the cursor lands near the view's centre.
    const int offset = int(std::floor(view / z / 2));
    int source = roundHalfEven(view / z);
    int destination = int(std::floor(z * source));
    // View 400 at z 3: 133 source pixels stretch to 399, short, so 134 are read and stretched to
    // 402.
    if (destination < view) {
        destination = roundHalfEven(destination + z);
        ++source;
    }
    return {offset, source, destination};
}
} // namespace

ZoomPass zoomPassFor(QPoint cursor, QSize view, float zoomFactor) {
    // The empty source size tells the caller to capture nothing.
    if (zoomFactor <= 0 || view.isEmpty())
        return {cursor, QSize(), QSize()};
    const Axis x = zoomAxis(view.width(), zoomFactor);
    const Axis y = zoomAxis(view.height(), zoomFactor);
    return {QPoint(cursor.x() - x.sourceOffset, cursor.y() - y.sourceOffset),
            QSize(x.sourceLength, y.sourceLength), QSize(x.destinationLength, y.destinationLength)};
}

float ClampZoom(float factor) {
    // Compared in percent: 0.2 gives 0.25, 12 gives 10.
    if (factor * 100 > maximumZoomPercent)
        return maximumZoomPercent / 100.0f;
    if (factor * 100 < minimumZoomPercent)
        return minimumZoomPercent / 100.0f;
    return factor;
}

QVector<int> gridLinePositions(int extent, float zoomFactor) {
    QVector<int> positions;
    if (zoomFactor <= 0)
        return positions;
    // At z 2.5 over 10 the positions are 0, 2, 5, 7, 10.
    for (float x = 0; x <= float(extent); x += zoomFactor)
        positions.append(int(std::floor(x)));
    return positions;
}

QString zoomPercentText(float factor) {
    // lround sends halves away from zero, unlike roundHalfEven.
    return QString::number(std::lround(double(factor) * 100)) + u'%';
}

double leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'+' || trimmed[end] == u'-'))
        ++end;
    bool point = false;
    // Only a sign, digits and one point are kept; anything else ends the number.
    while (end < trimmed.size() && (trimmed[end].isDigit() || (trimmed[end] == u'.' && !point))) {
        point = point || trimmed[end] == u'.';
        ++end;
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

ZoomKey classifyZoomKey(int key, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return ZoomKey::Apply;
    if (text.isEmpty())
        return ZoomKey::Accept; // a key that types nothing: cursor keys, Delete, shifts
    const char16_t c = text.front().unicode();
    // Codes below 32 and 127 are control keys such as Backspace and Escape.
    if (c < 32 || c == 127 || (c >= u'0' && c <= u'9'))
        return ZoomKey::Accept;
    return ZoomKey::Refuse;
}

QPoint captionCoordinates(QPoint cursor) {
    // Example: 700 shows 650, 1580 shows 1530, 1581 jumps to 680.
    const int16_t x = cursor.x() < 50 ? 0 : cursor.x() > 1580 ? 680 : int16_t(cursor.x() - 50);
    const int16_t y = cursor.y() < 50 ? 0 : cursor.y() > 1250 ? 650 : int16_t(cursor.y() - 50);
    return QPoint(x, y);
}

QString captionText(QPoint cursor) {
    const QPoint shown = captionCoordinates(cursor);
    return QStringLiteral("坐标值（%1,%2）   青禾软件").arg(shown.x()).arg(shown.y());
}
