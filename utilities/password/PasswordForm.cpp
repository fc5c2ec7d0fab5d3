/*
 * Creates the password generator's form under its FormNames::password registry name.
 */
#include "utilities/password/PasswordForm.h"

#include "utilities/password/PasswordWindow.h"

std::unique_ptr<Form> makePasswordForm(Services& services, FormRegistry& registry) {
    return std::make_unique<PasswordForm>(FormNames::password, services, registry);
}
