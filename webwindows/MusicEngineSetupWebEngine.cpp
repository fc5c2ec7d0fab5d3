// The player's module on Linux: Qt WebEngine (Chromium).
#include "webwindows/MusicEngineSetup.h"
#include "webwindows/MusicPlayerModule.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// Qt's own hook for the context that the web engine shares its textures through (exported by QtGui).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

// The web engine draws through an OpenGL context shared with the windows. The player's program has Qt create
// it at start-up (configureMusicBrowserEngine); a program that did not gets it here, before its first
// browser.
void prepareMusicBrowserEngine() {
    if (QOpenGLContext::globalShareContext())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext(qApp);
    if (context->create())
        qt_gl_set_global_share_context(context);
}

void configureMusicBrowserEngine(bool asRoot) {
    // The player's own program always starts the engine: the shared context comes with the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine reads this once, when it starts; set before any thread exists to read the environment.
    if (asRoot && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

std::vector<EnvironmentVariable> musicEngineEnvironment() {
    return {{"QTWEBENGINE_DISABLE_SANDBOX",
             "1: the music player's web engine runs without its sandbox (as root "
             "it always does)"},
            {"QTWEBENGINEPROCESS_PATH",
             "the web engine's page process (QtWebEngineProcess), in place of Qt's own"}};
}
