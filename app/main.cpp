#include "app/AfterFirstPaint.h"
#include "app/ApplicationSetup.h"
#include "app/CommandLineHelp.h"
#include "app/StartupProbe.h"
#include "app/ToolWindowTable.h"
#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/DesktopServices.h"
#include "platform/UserRights.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Services.h"
#include "webwindows/MusicPlayerModule.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    // --help and --version answer before anything starts: no display is needed for them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const CommandLineRequest request = commandLineRequest(arguments);
        request != CommandLineRequest::Run) {
        const QString text =
            request == CommandLineRequest::Help ? helpText(programEnvironment()) : versionText();
        showCommandLineText(text.toStdString(), appTitle().toStdString());
        return 0;
    }
    configureMusicBrowserEngine(runsAsRoot());
    QApplication app(argc, argv);
    configureApplication();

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
    // The desktop's services open the session bus and ask what it offers; no tool window can open before the
    // main window shows, so that waits until it has been drawn. Watched before the probe is installed: the
    // later watch sees the paint first, so the probe's report comes before this work.
    runAfterFirstPaint(main->window(), [&services] { addDesktopServices(services.os); });
    installStartupProbe(main->window(), qgetenv("QINGHE_FIRST_PAINT_REPORT"));
    main->showModeless();
    return app.exec();
}
