#pragma once

#include "forms/FormFactory.h"

// 放大镜, the screen magnifier.
std::unique_ptr<Form> makeMagnifierForm(Services&, FormRegistry&);
