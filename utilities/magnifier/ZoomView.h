#pragma once

#include <QImage>
#include <QWidget>

// The enlarged view: a picture that keeps its image between paints (it is drawn into, then refreshed).
// The image is in device pixels, so that one screen pixel at zoom z covers z of the screen's own pixels
// whatever the screen's scale.
class ZoomView : public QWidget {
    Q_OBJECT
public:
    explicit ZoomView(QWidget* parent = nullptr);
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Sizes the image to the view's device pixels, keeping what it shows; the screen may have changed.
    void fitImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};
