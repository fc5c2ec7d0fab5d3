#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 金额, the RMB capital-amount converter.
std::unique_ptr<Form> makeAmountForm(Services&, FormRegistry&);

// Its name in the form registry.
namespace FormNames {
inline const QString amount = QStringLiteral("金额");
} // namespace FormNames
