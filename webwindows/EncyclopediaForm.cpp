/*
 * Creates the encyclopedia form, whose window is EncyclopediaWindow, under its registered name.
 */
#include "webwindows/EncyclopediaForm.h"

#include "forms/FormNames.h"
#include "webwindows/EncyclopediaWindow.h"

std::unique_ptr<Form> makeEncyclopediaForm(Services& services, FormRegistry& registry) {
    return std::make_unique<EncyclopediaForm>(FormNames::encyclopedia, services, registry);
}
