#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 音乐播放器, the music player.
std::unique_ptr<Form> makeMusicPlayerForm(Services&, FormRegistry&);

// Its name in the form registry.
namespace FormNames {
inline const QString musicPlayer = QStringLiteral("音乐播放器");
} // namespace FormNames
