#pragma once

#include <QLabel>

// A label that acts on a click (the clock, a text link, a picture that is a button), and on Enter or Space
// once it has the keyboard focus, which Tab gives it. Assistive tools see it as what it is and can press it;
// its accessible name is its accessible name, else its text.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    // A Picture only shows something: it takes no focus and offers no action.
    enum class Kind { Picture, Button, Link, PageTab };

    explicit ClickableLabel(QWidget* parent = nullptr, Kind kind = Kind::Link);
    ClickableLabel(const QString& text, QWidget* parent, Kind kind = Kind::Link);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    // A page tab whose page is the one shown; it is marked so.
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);
    // What a click does.
    void activate();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    bool pressed_ = false;
    bool current_ = false;
};

// A picture control that answers clicks and reports the pointer moving over it (tabs, hot spots, logos).
// Its accessible name is the caption beneath it or its tool tip. It is a Picture until told what it does.
class PictureBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, Kind kind = Kind::Picture);
    // Scaled to the control's present size, SVG or bitmap. Drawn when first needed (shown, or asked for):
    // the pictures of pages nobody opens cost nothing at start-up.
    void setPicture(const QString& resourcePath);
    // Hide QLabel's own: the picture is drawn first if it still waits.
    QPixmap pixmap() const;
    void setPixmap(const QPixmap& pixmap);

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void drawWaitingPicture() const;

    mutable QString waitingPicture_; // set until drawn
    QSize pictureSize_;
};
