/*
 * Creates the music player form, whose window is MusicPlayerWindow, under the name
 * FormNames::musicPlayer.
 */
#include "webwindows/MusicPlayerForm.h"

#include "webwindows/MusicPlayerWindow.h"

std::unique_ptr<Form> makeMusicPlayerForm(Services& services, FormRegistry& registry) {
    return std::make_unique<MusicPlayerForm>(FormNames::musicPlayer, services, registry);
}
