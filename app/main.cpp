#include "app/AfterFirstPaint.h"
#include "app/ApplicationSetup.h"
#include "app/CommandLineHelp.h"
#include "app/ProgramStart.h"
#include "app/SingleInstance.h"
#include "app/StartupProbe.h"
#include "app/ToolWindowTable.h"
#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/DesktopServices.h"
#include "platform/InstanceScope.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Services.h"
#include "webwindows/MusicPlayerProgram.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    // --help and --version answer before anything starts: no display is needed for them.
    if (const CommandLineRequest request = commandLineRequest(optionArguments(argc, argv));
        request != CommandLineRequest::Run) {
        const QString text =
            request == CommandLineRequest::Help ? helpText(programEnvironment()) : versionText();
        showCommandLineText(text.toStdString(), appTitle().toStdString());
        return 0;
    }
    QApplication app(argc, argv);
    configureApplication();

    // One program per user and display: a second start brings the running one's main window forward.
    SingleInstance instance(QString::fromStdString(instanceServerName(currentInstanceScope())));
    if (instance.handOverToRunning())
        return 0;

    // The environment is read here, once; the windows are handed what it says. The music player runs in a
    // program of its own, which sets up its web engine itself.
    Services services = programServices(QCoreApplication::applicationDirPath());
    services.programFolder = QCoreApplication::applicationDirPath(); // handed to the player
    services.musicPlayerProgram = findMusicPlayerProgram(services.programFolder);
    ProgramModels models(services);
    FormRegistry forms; // after the models: the windows go first
    registerAllForms(services, models, forms);

    Form* main = forms.find(FormNames::mainWindow);
    if (!main || !main->load())
        return 1;
    // Loaded again if it was closed while other windows kept the program running.
    QObject::connect(&instance, &SingleInstance::showRequested, &forms,
                     [&forms] { forms.showModeless(FormNames::mainWindow); });
    // The desktop's services open the session bus and ask what it offers; no tool window can open before the
    // main window shows, so that waits until it has been drawn. Watched before the probe is installed: the
    // later watch sees the paint first, so the probe's report comes before this work.
    runAfterFirstPaint(main->window(), [&services] { addDesktopServices(services.os); });
    installStartupProbe(main->window(), qgetenv("QINGHE_FIRST_PAINT_REPORT"));
    main->showModeless();
    return app.exec();
}
