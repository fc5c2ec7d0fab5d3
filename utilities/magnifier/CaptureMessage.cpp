/*
 * Turns a screen-capture state into the message the magnifier paints in place of the screen, then
 * wraps and draws it. drawCaptureMessage clears the image, works out how many lines fit (one to
 * three), gets them from captureMessageLines and stacks them centred in the view, laying out in
 * logical pixels.
 */
#include "utilities/magnifier/CaptureMessage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

QString captureStateMessage(CaptureState state) {
    switch (state) {
    case CaptureState::Ready:
        break;
    case CaptureState::Waiting:
        return QStringLiteral("正在等待桌面允许读取屏幕…");
    case CaptureState::Missing:
        return QStringLiteral(
            "桌面未提供屏幕共享，无法放大：请安装 xdg-desktop-portal 和适合本桌面的后端，再重新打开");
    case CaptureState::Declined:
        return QStringLiteral("未获准读取屏幕：关闭放大镜再打开，可重新选择允许");
    case CaptureState::Failed:
        return QStringLiteral("桌面未能提供屏幕画面：请关闭放大镜后重新打开");
    case CaptureState::PointerUnknown:
        return QStringLiteral("此桌面不告知指针位置，无法跟随：请在 X11 会话中使用放大镜");
    }
    // Reached for Ready, which breaks out of the switch, and for any value the switch does not
    // list: both give an empty message.
    return {};
}

QStringList captureMessageLines(const QString& message, const QFont& font, int width, int maxLines) {
    QStringList lines;
    QTextLayout layout(message, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // What does not fit goes onto the last line allowed, to be cut short there.
        const int length =
            lines.size() + 1 < maxLines ? line.textLength() : int(message.size()) - line.textStart();
        lines << message.mid(line.textStart(), length).trimmed();
        if (lines.size() == maxLines)
            break;
    }
    layout.endLayout();
    // Only the last line can be too wide; when it fits, the elision leaves it unchanged.
    if (!lines.isEmpty())
        lines.last() = QFontMetrics(font).elidedText(lines.last(), Qt::ElideRight, width);
    return lines;
}

void drawCaptureMessage(QImage& view, const QString& message, const QColor& background, const QColor& text,
                        const QFont& font, qreal deviceRatio) {
    view.fill(background);
    // The view holds device pixels; the lines are laid out in the window's own (logical) pixels.
    view.setDevicePixelRatio(deviceRatio);
    {
        QPainter painter(&view);
        painter.setFont(font);
        painter.setPen(text);
        const int margin = 8;
        const QRectF logical(QPointF(0, 0), QSizeF(view.size()) / deviceRatio);
        const QRectF area = logical.adjusted(margin, margin, -margin, -margin);
        const QFontMetrics metrics(font);
        // At most three lines, and at least one even when the area is shorter than one line: a
        // 40-pixel area at 17-pixel spacing gives 2.
        const int maxLines = qBound(1, int(area.height()) / metrics.lineSpacing(), 3);
        const QStringList lines = captureMessageLines(message, font, int(area.width()), maxLines);
        const qreal height = lines.size() * metrics.lineSpacing();
        // The block of lines is centred vertically as a whole, so its top sits half its height
        // above the area's middle.
        QRectF line(area.left(), area.center().y() - height / 2, area.width(), metrics.lineSpacing());
        for (const QString& shown : lines) {
            painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, shown);
            line.translate(0, metrics.lineSpacing());
        }
    }
    // The painter's scope has closed by now, so the ratio can go back to 1 and the image is again
    // counted in device pixels.
    view.setDevicePixelRatio(1);
}
