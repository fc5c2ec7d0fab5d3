#include "webwindows/MusicPlayerModule.h"

#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicEngineSetup.h"
#include "webwindows/PlayerLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {
MusicBrowserMaker& replacement() {
    static MusicBrowserMaker maker;
    return maker;
}

// Beside the player's program when it runs from the build or an unpacked folder; in modules/ beside it when
// installed (lib/qinghe-toolbox/), found from the program's own place so a moved prefix still works.
QStringList searchedFolders(const QString& moduleFolder) {
    if (!moduleFolder.isEmpty())
        return {moduleFolder};
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(), program.filePath(QStringLiteral("modules"))};
}

MusicBrowserFactory loadFactory(const QString& moduleFolder) {
    for (const QString& folder : searchedFolders(moduleFolder)) {
        // The library stays loaded for the rest of the run: its browsers may outlive any one window.
        QLibrary library(QDir(folder).filePath(QString::fromLatin1(musicBrowserModuleName)));
        if (auto factory = reinterpret_cast<MusicBrowserFactory>(library.resolve(musicBrowserFactorySymbol)))
            return factory;
        qCDebug(lcPlayer, "%s", qUtf8Printable(library.errorString()));
    }
    qCWarning(lcPlayer, "no player module %s in %s", musicBrowserModuleName,
              qUtf8Printable(searchedFolders(moduleFolder).join(QStringLiteral(", "))));
    return nullptr;
}
} // namespace

MusicBrowser* createMusicBrowser(QWidget* parent, const QString& moduleFolder) {
    if (replacement())
        return replacement()(parent);
    prepareMusicBrowserEngine();
    const MusicBrowserFactory factory = loadFactory(moduleFolder);
    MusicBrowser* browser = factory ? factory(musicBrowserInterfaceVersion, parent) : nullptr;
    if (factory && !browser)
        qCWarning(lcPlayer,
                  "the player module made no browser (another interface than %d, or its engine is "
                  "missing)",
                  musicBrowserInterfaceVersion);
    return browser;
}

void replaceMusicBrowserModule(MusicBrowserMaker maker) {
    replacement() = std::move(maker);
}
