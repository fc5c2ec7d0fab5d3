#include "app/FormFactories.h"
#include "utilities/password/PasswordWindow.h"

std::unique_ptr<Form> makePasswordForm(Services& services, FormRegistry& registry) {
    return std::make_unique<PasswordForm>(QStringLiteral("密码"), services, registry);
}
