#include "app/FormFactories.h"
#include "utilities/resolution/ResolutionWindow.h"

std::unique_ptr<Form> makeResolutionForm(Services& services, FormRegistry& registry) {
    return std::make_unique<ResolutionForm>(QStringLiteral("分辨率"), services, registry);
}
