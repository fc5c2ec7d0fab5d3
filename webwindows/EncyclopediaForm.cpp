#include "app/FormFactories.h"
#include "webwindows/EncyclopediaWindow.h"

std::unique_ptr<Form> makeEncyclopediaForm(Services& services, FormRegistry& registry) {
    return std::make_unique<EncyclopediaForm>(QStringLiteral("电脑百科"), services, registry);
}
