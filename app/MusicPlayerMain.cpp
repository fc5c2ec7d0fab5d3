// qinghe-toolbox-player: the music player's window in a program of its own, started by the main program (see
// webwindows/MusicPlayerMessages.h for the channel between the two). The web engine and all it holds live and
// die with this program, so closing the player gives its memory back, and a fault of the engine never reaches
// the main program.
#include "app/ApplicationSetup.h"
#include "app/ProgramStart.h"
#include "app/Skin.h"
#include "forms/Form.h"
#include "forms/FormRegistry.h"
#include "platform/DesktopServices.h"
#include "platform/StandardStreams.h"
#include "platform/UserRights.h"
#include "platform/ui/Services.h"
#include "platform/ui/StandardStreamLines.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerModule.h"
#include "webwindows/MusicPlayerProgram.h"
#include "webwindows/MusicPlayerRemote.h"
#include "webwindows/MusicPlayerWindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Only whether a folder is named: its name is read once the application runs, in full.
    if (programFolderArgument(optionArguments(argc, argv)).isEmpty()) {
        std::fprintf(stderr, "%s: the music player of qinghe-toolbox, which starts it\n",
                     musicPlayerProgramName);
        return 2;
    }
    // The engine's helpers and libraries may print on the standard output; the channel is kept apart.
    keepStandardOutputAsChannel();
    surviveClosedPipes();
    // The web engine's sandbox is switched off (as root) here, in the engine's own program alone.
    configureMusicBrowserEngine(runsAsRoot());
    QApplication app(argc, argv);
    configureApplication();
    Q_INIT_RESOURCE(art); // the window's icon

    // The environment is read here, once; the player shares the main program's data folder.
    Services services = programServices(programFolderArgument(QCoreApplication::arguments()));
    addWindowActivation(services.os); // the window comes forward with the main program's token
    applySkin(services);              // the look of the main program's windows

    FormRegistry forms;
    std::unique_ptr<Form> made = makeMusicPlayerForm(services, forms);
    auto& player = static_cast<MusicPlayerForm&>(*made);
    forms.add(std::move(made));
    // The window loads when the main program's first line has come.
    MusicPlayerRemote remote(forms, player, &writeChannelLine);
    StandardInputLines channel([&remote](const QByteArray& line) { remote.handle(line); },
                               [&remote] { remote.channelClosed(); });
    return app.exec();
}
