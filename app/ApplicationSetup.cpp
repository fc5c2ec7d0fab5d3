#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QFont>

void configureApplication() {
    QApplication::setQuitOnLastWindowClosed(false); // the form registry decides when the program ends
    QApplication::setApplicationName(QStringLiteral("qinghe-toolbox"));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cn.qinghe.toolbox"));
    // The sans-serif Chinese face users expect, where the system's default would pick a Ming face.
    QFont uiFont = QApplication::font();
    uiFont.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("WenQuanYi Micro Hei"), uiFont.family()});
    uiFont.setPointSize(9);
    QApplication::setFont(uiFont);
}
