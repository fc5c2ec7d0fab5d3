#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 密码, the password generator.
std::unique_ptr<Form> makePasswordForm(Services&, FormRegistry&);

// Its name in the form registry.
namespace FormNames {
inline const QString password = QStringLiteral("密码");
} // namespace FormNames
