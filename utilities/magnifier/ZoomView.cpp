#include "utilities/magnifier/ZoomView.h"

#include <QPainter>
#include <QResizeEvent>

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void ZoomView::resizeEvent(QResizeEvent* event) {
    // The picture keeps what it shows; the new area starts in the background colour.
    QImage resized(event->size(), QImage::Format_RGB32);
    resized.fill(palette().color(backgroundRole()));
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
}

void ZoomView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}
