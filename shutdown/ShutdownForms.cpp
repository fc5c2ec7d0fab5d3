#include "shutdown/ShutdownForms.h"

#include "shutdown/ReminderPopup.h"
#include "shutdown/ShutdownWindow.h"

std::unique_ptr<Form> makeShutdownForm(Services& services, FormRegistry& registry) {
    return std::make_unique<ShutdownForm>(FormNames::shutdown, services, registry);
}

std::unique_ptr<Form> makeReminderPopupForm(Services& services, FormRegistry& registry) {
    return std::make_unique<ReminderForm>(FormNames::reminderPopup, services, registry);
}
