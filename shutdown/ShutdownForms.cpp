#include "shutdown/ShutdownForms.h"

#include "forms/FormRegistry.h"
#include "platform/ui/Services.h"
#include "shutdown/ReminderPopup.h"
#include "shutdown/ShutdownTask.h"
#include "shutdown/ShutdownWindow.h"

// A command's answer may come after the window has closed: the form, which stays, takes it.
std::unique_ptr<Form> makeShutdownForm(Services& services, FormRegistry& registry, ShutdownTask& task) {
    auto form = std::make_unique<ShutdownForm>(FormNames::shutdown, services, registry, task);
    ShutdownForm* scheduler = form.get();
    QObject::connect(&task, &ShutdownTask::actionFailed, &registry, [scheduler](const BoxMessage& message) {
        scheduler->services().message(scheduler->window(), message);
    });
    QObject::connect(&task, &ShutdownTask::dueActionStarted, &registry,
                     [&registry] { registry.endApplication(); });
    return form;
}

// The popup is loaded when the task first reminds, and goes when the task withdraws the reminder.
std::unique_ptr<Form> makeReminderPopupForm(Services& services, FormRegistry& registry, ShutdownTask& task) {
    auto form = std::make_unique<ReminderForm>(FormNames::reminderPopup, services, registry, task);
    ReminderForm* popup = form.get();
    QObject::connect(&task, &ShutdownTask::reminderDue, &registry, [popup] {
        if (!popup->load())
            return;
        // Shown without taking the keyboard from whatever the user is typing into.
        popup->window()->show();
        popup->window()->raise();
    });
    QObject::connect(&task, &ShutdownTask::reminderWithdrawn, &registry, [popup] { popup->unload(); });
    return form;
}
