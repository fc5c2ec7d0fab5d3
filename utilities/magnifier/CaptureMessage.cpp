#include "utilities/magnifier/CaptureMessage.h"

#include <QFontMetrics>
#include <QPainter>

QString captureStateMessage(CaptureState state) {
    switch (state) {
    case CaptureState::Ready:
        break;
    case CaptureState::Waiting:
        return QStringLiteral("正在等待桌面允许读取屏幕…");
    case CaptureState::Missing:
        return QStringLiteral("桌面未提供屏幕共享，无法放大：请安装 xdg-desktop-portal 后重新打开");
    case CaptureState::Declined:
        return QStringLiteral("未获准读取屏幕：关闭放大镜再打开，可重新选择允许");
    case CaptureState::Failed:
        return QStringLiteral("桌面未能提供屏幕画面：请关闭放大镜后重新打开");
    case CaptureState::PointerUnknown:
        return QStringLiteral("此桌面不告知指针位置，无法跟随：请在 X11 会话中使用放大镜");
    }
    return {};
}

void drawCaptureMessage(QImage& view, const QString& message, const QColor& background, const QColor& text,
                        const QFont& font, qreal deviceRatio) {
    view.fill(background);
    // The view holds device pixels; the line is laid out in the window's own (logical) pixels.
    view.setDevicePixelRatio(deviceRatio);
    {
        QPainter painter(&view);
        painter.setFont(font);
        painter.setPen(text);
        const int margin = 8;
        const QRectF logical(QPointF(0, 0), QSizeF(view.size()) / deviceRatio);
        const QRectF line = logical.adjusted(margin, 0, -margin, 0);
        const QString shown = QFontMetrics(font).elidedText(message, Qt::ElideRight, int(line.width()));
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    view.setDevicePixelRatio(1);
}
