#include "platform/ui/FocusMark.h"

#include <QPainter>

void paintFocusMark(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusMarkLight, 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.drawRect(rect.adjusted(3, 3, -4, -4));
    painter.setPen(QPen(focusMarkDark, 2));
    // A 2-pixel pen is centred on the path: this puts it between the two light rings.
    painter.drawRect(QRectF(rect).adjusted(2, 2, -2, -2));
    painter.restore();
}

void paintCurrentMark(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(QRectF(rect), 6, 6);
    painter.restore();
}
