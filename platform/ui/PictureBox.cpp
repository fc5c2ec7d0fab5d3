/*
 * Gives a label click, keyboard and accessibility behaviour, and lets a picture control put off
 * drawing its artwork. A picture path is kept until the control is shown or its pixmap is asked
 * for. It is then drawn once, at the size the control had when the path was set; setPixmap drops
 * any picture still waiting.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/ClickableAccessible.h"
#include "platform/ui/FocusMark.h"

#include <QAccessible>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickableLabel::ClickableLabel(QWidget* parent, Kind kind) : QLabel(parent), kind_(kind) {
    installClickableAccessibility();
    setKind(kind);
}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent, Kind kind)
    : ClickableLabel(parent, kind) {
    setText(text);
}

// Tab reaches the control, a click does not move the focus to it: the focus mark shows only for the keyboard.
void ClickableLabel::setKind(Kind kind) {
    kind_ = kind;
    setFocusPolicy(kind == Kind::Picture ? Qt::NoFocus : Qt::TabFocus);
}

void ClickableLabel::setCurrent(bool current) {
    if (current == current_)
        return;
    current_ = current;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ClickableLabel::activate() {
    emit clicked();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press followed by a left release still inside the control: moving out
    // before the release cancels it.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        activate();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (kind_ != Kind::Picture && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        // A held key fires once, not once per auto-repeat.
        if (!event->isAutoRepeat())
            activate();
        return;
    }
    // Other keys, any key with a modifier, and every key on a Picture go to QLabel.
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    // The backdrop comes first, then the text or picture, then the focus ring on top.
    if (current_) {
        QPainter painter(this);
        paintCurrentMark(painter, rect());
    }
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusMark(painter, rect());
    }
}

PictureBox::PictureBox(QWidget* parent, Kind kind) : ClickableLabel(parent, kind) {
    setMouseTracking(true);
    setScaledContents(false);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::setPicture(const QString& resourcePath) {
    QLabel::setPixmap(QPixmap());
    waitingPicture_ = resourcePath;
    // The size is taken now, not at drawing time: a resize after this does not change the size of
    // the pixmap.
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
    // The const_cast is needed because the const pixmap() may trigger the drawing; waitingPicture_
    // is mutable for the same reason.
    const_cast<PictureBox*>(this)->QLabel::setPixmap(picture);
}

QPixmap PictureBox::pixmap() const {
    drawWaitingPicture();
    return QLabel::pixmap();
}

void PictureBox::setPixmap(const QPixmap& pixmap) {
    // Otherwise a picture still waiting would replace this pixmap when the control is shown.
    waitingPicture_.clear();
    QLabel::setPixmap(pixmap);
}

void PictureBox::showEvent(QShowEvent* event) {
    drawWaitingPicture();
    QLabel::showEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved();
}
