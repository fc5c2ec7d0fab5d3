#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

// A line drawn on a window, placed in twips like the other controls. It takes no mouse input.
class LineControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
public:
    LineControl(QWidget* parent, int x1, int y1, int x2, int y2, int widthPixels, QColor color);

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    QColor borderColor() const { return color_; }
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int x1_, y1_, x2_, y2_; // twips
    int width_;
    QColor color_;
};
