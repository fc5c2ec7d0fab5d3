#include "platform/ui/PictureBox.h"

#include <QIcon>
#include <QMouseEvent>

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setScaledContents(false);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::setPicture(const QString& resourcePath) {
    QLabel::setPixmap(QPixmap());
    waitingPicture_ = resourcePath;
    pictureSize_ = size();
    if (isVisible())
        drawWaitingPicture();
}

void PictureBox::drawWaitingPicture() const {
    if (waitingPicture_.isEmpty())
        return;
    // QIcon renders SVG at the exact size and picks the device pixel ratio itself.
    const QPixmap picture = QIcon(waitingPicture_).pixmap(pictureSize_);
    waitingPicture_.clear();
    const_cast<PictureBox*>(this)->QLabel::setPixmap(picture);
}

QPixmap PictureBox::pixmap() const {
    drawWaitingPicture();
    return QLabel::pixmap();
}

void PictureBox::setPixmap(const QPixmap& pixmap) {
    waitingPicture_.clear();
    QLabel::setPixmap(pixmap);
}

void PictureBox::showEvent(QShowEvent* event) {
    drawWaitingPicture();
    QLabel::showEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
