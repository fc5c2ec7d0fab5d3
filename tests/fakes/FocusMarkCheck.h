#pragma once

#include <QColor>
#include <QImage>

// The contrast ratio of two colours, as the accessibility guidelines measure it (1 to 21).
double contrast(const QColor& a, const QColor& b);

// How plainly a focus mark shows: on each side of a control, the largest contrast between how its four
// outermost pixels look with the focus and without; the weakest side counts. 3 or more is plain.
double focusMarkContrast(const QImage& plain, const QImage& marked);
