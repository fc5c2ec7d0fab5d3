#include "app/StartupProbe.h"
#include "app/ToolWindowTable.h"
#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/UserRights.h"
#include "platform/ui/Services.h"
#include "webwindows/MusicPlayerModule.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

int main(int argc, char** argv) {
    configureMusicBrowserEngine(runsAsRoot());
    QApplication app(argc, argv);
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

    // The environment is read here, once; the windows are handed what it says.
    Services services;
    services.os = makeNativeOsServices(QCoreApplication::applicationDirPath().toStdString(),
                                       QGuiApplication::platformName().toStdString());
    services.ui = makeQtUiServices();
    services.web = {qEnvironmentVariable("QH_WEB_SETTINGS"), qEnvironmentVariable("QH_MUSIC_SERVICE_BASE")};
    FormRegistry forms;
    registerAllForms(services, forms);

    Form* main = forms.find(FormNames::mainWindow);
    if (!main || !main->load())
        return 1;
    installStartupProbe(main->window(), qgetenv("QINGHE_FIRST_PAINT_REPORT"));
    main->showModeless();
    return app.exec();
}
