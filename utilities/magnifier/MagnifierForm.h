#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 放大镜, the screen magnifier.
std::unique_ptr<Form> makeMagnifierForm(Services&, FormRegistry&);

// Its name in the form registry.
namespace FormNames {
inline const QString magnifier = QStringLiteral("放大镜");
} // namespace FormNames
