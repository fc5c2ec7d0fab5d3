#include "app/FormFactories.h"
#include "shutdown/ReminderPopup.h"
#include "shutdown/ShutdownWindow.h"

std::unique_ptr<Form> makeShutdownForm(Services& services, FormRegistry& registry) {
    return std::make_unique<ShutdownForm>(QStringLiteral("关机"), services, registry);
}

std::unique_ptr<Form> makeReminderPopupForm(Services& services, FormRegistry& registry) {
    return std::make_unique<ReminderForm>(QStringLiteral("消息"), services, registry);
}
