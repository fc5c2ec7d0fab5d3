/*
 * Creates the capital-amount converter's form under FormNames::amount.
 */
#include "utilities/rmb/AmountForm.h"

#include "utilities/rmb/AmountWindow.h"

std::unique_ptr<Form> makeAmountForm(Services& services, FormRegistry& registry) {
    return std::make_unique<AmountForm>(FormNames::amount, services, registry);
}
