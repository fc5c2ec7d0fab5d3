#include "app/FormFactories.h"
#include "webwindows/MusicPlayerWindow.h"

std::unique_ptr<Form> makeMusicPlayerForm(Services& services, FormRegistry& registry) {
    return std::make_unique<MusicPlayerForm>(QStringLiteral("音乐播放器"), services, registry);
}
