/*
 * Draws a straight line on a widget that just covers it: the widget spans the line's bounding box
 * in pixels, and painting moves the end points into the widget's own coordinates.
 */
#include "platform/ui/LineControl.h"

#include "platform/ui/Twips.h"

#include <QPainter>

LineControl::LineControl(QWidget* parent, int x1, int y1, int x2, int y2, int widthPixels, QColor color)
    : QWidget(parent), x1_(x1), y1_(y1), x2_(x2), y2_(y2), width_(widthPixels), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // This is half the pen width rounded up, so the round caps stay inside the widget: a width of
    // 3 gives 2 pixels on each side.
    const int pad = (width_ + 1) / 2;
    const QRect box =
        QRect(twipsPoint(std::min(x1, x2), std::min(y1, y2)), twipsPoint(std::max(x1, x2), std::max(y1, y2)));
    setGeometry(box.adjusted(-pad, -pad, pad, pad));
}

void LineControl::setBorderColor(const QColor& color) {
    if (color_ == color)
        return;
    color_ = color;
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, width_, Qt::SolidLine, Qt::RoundCap));
    const QPoint origin = pos();
    painter.drawLine(twipsPoint(x1_, y1_) - origin, twipsPoint(x2_, y2_) - origin);
}
