#include "webwindows/MusicPlayerModule.h"

#include "webwindows/MusicBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>

// Qt's own hook for the context that the web engine shares its textures through (exported by QtGui).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {
MusicBrowserMaker& replacement() {
    static MusicBrowserMaker maker;
    return maker;
}

// Beside the program when it runs from its build or an unpacked folder; in the prefix's private library
// folder when installed, found from the program's own place so a moved prefix still works.
QStringList searchedFolders(const QString& moduleFolder) {
    if (!moduleFolder.isEmpty())
        return {moduleFolder};
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(), program.filePath(QStringLiteral("../lib/qinghe-toolbox/modules"))};
}

MusicBrowserFactory loadFactory(const QString& moduleFolder) {
    for (const QString& folder : searchedFolders(moduleFolder)) {
        // The library stays loaded for the rest of the run: its browsers may outlive any one window.
        QLibrary library(QDir(folder).filePath(QString::fromLatin1(musicBrowserModuleName)));
        if (auto factory = reinterpret_cast<MusicBrowserFactory>(library.resolve(musicBrowserFactorySymbol)))
            return factory;
    }
    return nullptr;
}
} // namespace

// The web engine draws through an OpenGL context shared with the windows. Qt would create it at start-up
// for every run (and load the whole OpenGL driver then); it is made here, the first time a player opens.
void prepareSharedOpenGlContext() {
    if (QOpenGLContext::globalShareContext())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext(qApp);
    if (context->create())
        qt_gl_set_global_share_context(context);
}

void configureMusicBrowserEngine(bool asRoot) {
    // The engine reads this once, when it starts; set before any thread exists to read the environment.
    if (asRoot && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

MusicBrowser* createMusicBrowser(QWidget* parent, const QString& moduleFolder) {
    if (replacement())
        return replacement()(parent);
    prepareSharedOpenGlContext();
    const MusicBrowserFactory factory = loadFactory(moduleFolder);
    return factory ? factory(musicBrowserInterfaceVersion, parent) : nullptr;
}

void replaceMusicBrowserModule(MusicBrowserMaker maker) {
    replacement() = std::move(maker);
}
