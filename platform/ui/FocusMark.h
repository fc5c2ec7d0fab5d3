#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The focus mark of the controls the program draws itself: a dark ring between two light ones, so it stands
// out on the light pages, the green window and the coloured logos alike. Buttons, fields and lists get
// theirs from the skin.
inline const QColor focusMarkDark(0x12, 0x3b, 0x29);
inline const QColor focusMarkLight(0xff, 0xff, 0xff);
void paintFocusMark(QPainter& painter, const QRect& rect);

// The tab of the page shown: a light backdrop behind its picture.
void paintCurrentMark(QPainter& painter, const QRect& rect);
