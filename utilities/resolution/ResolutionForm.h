#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 分辨率, the resolution switcher.
std::unique_ptr<Form> makeResolutionForm(Services&, FormRegistry&);

// Its name in the form registry.
namespace FormNames {
inline const QString resolution = QStringLiteral("分辨率");
} // namespace FormNames
