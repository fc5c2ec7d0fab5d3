#pragma once

#include "forms/FormFactory.h"

// 电脑百科, the article viewer.
std::unique_ptr<Form> makeEncyclopediaForm(Services&, FormRegistry&);
