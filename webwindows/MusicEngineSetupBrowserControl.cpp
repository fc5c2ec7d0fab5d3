// Qt WebEngine has no build for mingw: the player's page on Windows is the system's WebBrowser control,
// which needs no OpenGL context from the program and has no sandbox to configure.
#include "webwindows/MusicEngineSetup.h"
#include "webwindows/MusicPlayerModule.h"

void prepareMusicBrowserEngine() {}

void configureMusicBrowserEngine(bool) {}

std::vector<EnvironmentVariable> musicEngineEnvironment() {
    return {};
}
