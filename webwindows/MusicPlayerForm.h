#pragma once

#include "forms/FormFactory.h"

// 音乐播放器, the music player.
std::unique_ptr<Form> makeMusicPlayerForm(Services&, FormRegistry&);
