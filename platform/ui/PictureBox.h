#pragma once

#include <QLabel>

// A picture control that answers clicks and reports the pointer moving over it (tabs, hot spots, logos).
// Its accessible name is the caption beneath it or its tool tip.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Scaled to the control's present size, SVG or bitmap. Drawn when first needed (shown, or asked for):
    // the pictures of pages nobody opens cost nothing at start-up.
    void setPicture(const QString& resourcePath);
    // Hide QLabel's own: the picture is drawn first if it still waits.
    QPixmap pixmap() const;
    void setPixmap(const QPixmap& pixmap);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void drawWaitingPicture() const;

    bool pressed_ = false;
    mutable QString waitingPicture_; // set until drawn
    QSize pictureSize_;
};

// A label that acts on a click (the clock, a text link).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
