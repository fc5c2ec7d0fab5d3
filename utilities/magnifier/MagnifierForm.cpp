/*
 * Creates the magnifier form under its registry name, from the shared services and registry.
 */
#include "utilities/magnifier/MagnifierForm.h"

#include "utilities/magnifier/MagnifierWindow.h"

std::unique_ptr<Form> makeMagnifierForm(Services& services, FormRegistry& registry) {
    return std::make_unique<MagnifierForm>(FormNames::magnifier, services, registry);
}
