/*
 * Creates the resolution switcher's form under its FormNames::resolution registry name.
 */
#include "utilities/resolution/ResolutionForm.h"

#include "utilities/resolution/ResolutionWindow.h"

std::unique_ptr<Form> makeResolutionForm(Services& services, FormRegistry& registry) {
    return std::make_unique<ResolutionForm>(FormNames::resolution, services, registry);
}
