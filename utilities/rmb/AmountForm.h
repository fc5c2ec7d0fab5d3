#pragma once

#include "forms/FormFactory.h"

// 金额, the RMB capital-amount converter.
std::unique_ptr<Form> makeAmountForm(Services&, FormRegistry&);
