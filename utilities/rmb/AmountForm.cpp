#include "app/FormFactories.h"
#include "utilities/rmb/AmountWindow.h"

std::unique_ptr<Form> makeAmountForm(Services& services, FormRegistry& registry) {
    return std::make_unique<AmountForm>(QStringLiteral("金额"), services, registry);
}
