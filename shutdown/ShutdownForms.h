#pragma once

#include "forms/FormFactory.h"

#include <QString>

class ShutdownTask;

// 关机, the shutdown scheduler, drawn on the task.
std::unique_ptr<Form> makeShutdownForm(Services&, FormRegistry&, ShutdownTask&);
// 消息, its sliding reminder, which comes up when the task reminds.
std::unique_ptr<Form> makeReminderPopupForm(Services&, FormRegistry&, ShutdownTask&);

// Their names in the form registry.
namespace FormNames {
inline const QString shutdown = QStringLiteral("关机");
inline const QString reminderPopup = QStringLiteral("消息");
} // namespace FormNames
