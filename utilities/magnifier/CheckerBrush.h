#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPalette>

// Colours as the designer stores them: 0x00BBGGRR, or a negative number naming a system colour by its
// index (value AND 255), which the palette supplies.
QColor designerColour(qint32 value, const QPalette& palette);

// The 8 x 8 one-pixel checkerboard: first colour where x + y is even, second where it is odd.
QImage checkerPattern(const QColor& even, const QColor& odd);

// The grid brush: a pattern brush of the checkerboard, aligned to the view's origin.
QBrush CreateCheckerBrush(qint32 colour1, qint32 colour2, const QPalette& palette);

constexpr qint32 designerRgb(int red, int green, int blue) {
    return red | green << 8 | blue << 16;
}
