#pragma once

#include "forms/FormFactory.h"

// 分辨率, the resolution switcher.
std::unique_ptr<Form> makeResolutionForm(Services&, FormRegistry&);
