#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

// The arithmetic of the magnifier, apart from any drawing.

// Rounds halves to the even neighbour, as the zoom arithmetic requires (2.5 -> 2, 402.5 -> 402).
int roundHalfEven(double value);

// One capture-and-zoom pass for a view of W x H at zoom z around a cursor point: the screen
// rectangle to read and the size it is stretched to. When z * cx falls short of the view, one more
// source column (row) is read so that the view is covered to its edge; the excess is clipped.
struct ZoomPass {
    QPoint sourceOrigin;
    QSize sourceSize;
    QSize destinationSize;
};
ZoomPass zoomPassFor(QPoint cursor, QSize view, float zoomFactor);

// The scroll bar's range, in percent.
constexpr int minimumZoomPercent = 25;
constexpr int maximumZoomPercent = 1000;
float ClampZoom(float factor);

// The grid marks the enlarged source pixels from the zoom factor 3 on.
constexpr float gridFromZoom = 3.0f;
// Positions of the grid lines along an extent of the view: 0, z, 2z, ... up to the extent, truncated.
QVector<int> gridLinePositions(int extent, float zoomFactor);

// A zoom factor as the text box shows it: 2 -> "200%".
QString zoomPercentText(float factor);
// The number a text begins with ("200%" -> 200, "" -> 0, "12abc" -> 12, " 1.5" -> 1.5).
double leadingNumber(const QString& text);

// What a key typed into the zoom box does: digits and control keys go in, Enter applies the value,
// anything else is refused.
enum class ZoomKey { Accept, Apply, Refuse };
ZoomKey classifyZoomKey(int key, const QString& text);

// The caption's coordinates: the cursor position moved 50 pixels up and left, held to a fixed range.
QPoint captionCoordinates(QPoint cursor);
QString captionText(QPoint cursor);
