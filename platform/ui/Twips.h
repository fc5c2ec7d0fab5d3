#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Positions and sizes of the windows are designed in twips: 15 twips are one logical pixel.
constexpr int twipsPerPixel = 15;
constexpr int px(int twips) {
    return (twips >= 0 ? twips + twipsPerPixel / 2 : twips - twipsPerPixel / 2) / twipsPerPixel;
}
constexpr int twips(int pixels) {
    return pixels * twipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QRect twipsRect(const QRect& twips) {
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}
inline QSize twipsSize(int width, int height) {
    return QSize(px(width), px(height));
}
inline QPoint twipsPoint(int x, int y) {
    return QPoint(px(x), px(y));
}
