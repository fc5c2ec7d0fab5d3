#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 放大镜, the screen magnifier.
std::unique_ptr<Form> makeMagnifierForm(Services&, FormRegistry&);

// Its name in the form registry.
namespace FormNames {
inline QString magnifier() {
    return QStringLiteral("放大镜");
}
} // namespace FormNames
