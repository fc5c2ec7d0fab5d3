#pragma once

#include "forms/FormFactory.h"

// 密码, the password generator.
std::unique_ptr<Form> makePasswordForm(Services&, FormRegistry&);
