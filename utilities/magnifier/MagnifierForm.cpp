#include "app/FormFactories.h"
#include "utilities/magnifier/MagnifierWindow.h"

std::unique_ptr<Form> makeMagnifierForm(Services& services, FormRegistry& registry) {
    return std::make_unique<MagnifierForm>(QStringLiteral("放大镜"), services, registry);
}
