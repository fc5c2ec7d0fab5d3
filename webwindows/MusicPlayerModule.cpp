#include "webwindows/MusicPlayerModule.h"

#include "webwindows/MusicBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {
QString& moduleFolder() {
    static QString folder;
    return folder;
}

MusicBrowserFactory loadFactory() {
    const QString folder = moduleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : moduleFolder();
    // The library stays loaded for the rest of the run: its browsers may outlive any one window.
    QLibrary library(QDir(folder).filePath(QString::fromLatin1(musicBrowserModuleName)));
    return reinterpret_cast<MusicBrowserFactory>(library.resolve(musicBrowserFactorySymbol));
}
} // namespace

MusicBrowser* createMusicBrowser(QWidget* parent) {
    const MusicBrowserFactory factory = loadFactory();
    return factory ? factory(musicBrowserInterfaceVersion, parent) : nullptr;
}

void setMusicBrowserModuleFolder(const QString& folder) {
    moduleFolder() = folder;
}
