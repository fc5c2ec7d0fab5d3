/*
 * Sets the application's look in three steps: a built-in widget style with the designed palette,
 * fading for menus and tool tips, then a style sheet read from a file. The style sheet is applied
 * only if it passes a brace-and-comment check. Each step returns 0 on success or -1 on failure,
 * and applySkin ignores the results, so one failed step leaves the earlier ones in place.
 */
#include "app/Skin.h"

#include "app/DesignedPalette.h"

#include "platform/ui/Services.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

int SkinH_Attach() {
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (style)
        QApplication::setStyle(style);
    // After the style, which takes the desktop's colours again. The windows are drawn on light designed
    // backgrounds, so a dark desktop scheme would leave light text on them.
    QApplication::setPalette(designedPalette());
    // -1 means the Fusion style could not be created; the palette has been set either way.
    return style ? 0 : -1;
}

int SkinH_SetAero(int enable) {
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, enable != 0);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, enable != 0);
    return 0;
}

bool isUsableStyleSheet(const QString& styleSheet) {
    int depth = 0;
    bool inComment = false;
    for (qsizetype i = 0; i < styleSheet.size(); ++i) {
        const QChar c = styleSheet[i];
        const QChar next = i + 1 < styleSheet.size() ? styleSheet[i + 1] : QChar();
        if (inComment) {
            if (c == u'*' && next == u'/') {
                inComment = false;
                ++i;
            }
            continue;
        }
        if (c == u'/' && next == u'*') {
            inComment = true;
            ++i;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0 && !inComment && !styleSheet.trimmed().isEmpty();
}

int SkinH_AttachEx(const QString& skinFile, const QString&) {
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString styleSheet = QString::fromUtf8(file.readAll());
    if (!isUsableStyleSheet(styleSheet))
        return -1;
    qApp->setStyleSheet(styleSheet);
    return 0;
}

void applySkin(const Services& services) {
    SkinH_Attach();
    SkinH_SetAero(1);
    SkinH_AttachEx(services.dataPath(QStringLiteral("\\system\\pifu\\pifushe\\skinh.she")), QString());
}
