#pragma once

#include "forms/FormFactory.h"

// 关机, the shutdown scheduler.
std::unique_ptr<Form> makeShutdownForm(Services&, FormRegistry&);
// 消息, its sliding reminder.
std::unique_ptr<Form> makeReminderPopupForm(Services&, FormRegistry&);
