#pragma once

#include "forms/FormFactory.h"

#include <QString>

// 关机, the shutdown scheduler.
std::unique_ptr<Form> makeShutdownForm(Services&, FormRegistry&);
// 消息, its sliding reminder.
std::unique_ptr<Form> makeReminderPopupForm(Services&, FormRegistry&);

// Their names in the form registry.
namespace FormNames {
inline const QString shutdown = QStringLiteral("关机");
inline const QString reminderPopup = QStringLiteral("消息");
} // namespace FormNames
