#include "utilities/magnifier/ZoomView.h"

#include <QPaintEvent>
#include <QPainter>

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void ZoomView::fitImage() {
    const QSize deviceSize = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (image_.size() == deviceSize)
        return;
    // The new area starts in the background colour.
    QImage resized(deviceSize, QImage::Format_RGB32);
    resized.fill(palette().color(backgroundRole()));
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
}

void ZoomView::resizeEvent(QResizeEvent*) {
    fitImage();
}

void ZoomView::paintEvent(QPaintEvent* event) {
    // The image holds device pixels: its part under the logical rectangle is drawn one to one.
    const QRectF area(event->rect());
    const qreal ratio = qreal(image_.width()) / qMax(1, width());
    QPainter painter(this);
    painter.drawImage(area, image_, QRectF(area.topLeft() * ratio, area.size() * ratio));
}
