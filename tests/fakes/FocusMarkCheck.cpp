/*
 * Computes contrast ratios between colours and uses them to judge whether a control's focus mark
 * is visible, comparing images taken with and without focus.
 */
#include "tests/fakes/FocusMarkCheck.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance plus 0.05 over the darker plus 0.05: white against black gives 1.05 /
    // 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double focusMarkContrast(const QImage& plain, const QImage& marked) {
    const int w = plain.width(), h = plain.height();
    const struct {
        QPoint from, step;
    } sides[] = {
        {{0, h / 2}, {1, 0}}, {{w - 1, h / 2}, {-1, 0}}, {{w / 2, 0}, {0, 1}}, {{w / 2, h - 1}, {0, -1}}};
    double weakest = 21;
    for (const auto& side : sides) {
        double best = 1;
        for (int i = 0; i < 4; ++i) {
            const QPoint p = side.from + i * side.step;
            best = std::max(best, contrast(plain.pixelColor(p), marked.pixelColor(p)));
        }
        weakest = std::min(weakest, best);
    }
    return weakest;
}
