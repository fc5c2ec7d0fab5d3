#include "app/FormFactories.h"
#include "webwindows/MusicPlayerWindow.h"

#include <QCoreApplication>

namespace {
// The web engine, loaded later with the player, shares OpenGL contexts with the windows; Qt wants that
// decided before the application object exists, so it is set while the program starts.
const bool sharedOpenGlContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
} // namespace

std::unique_ptr<Form> makeMusicPlayerForm(Services& services, FormRegistry& registry) {
    return std::make_unique<MusicPlayerForm>(QStringLiteral("音乐播放器"), services, registry);
}
