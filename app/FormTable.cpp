/*
 * Calls each window's factory in table order and adds each window it returns to the registry. A
 * factory that returns null is skipped, so that window is never registered.
 */
#include "app/FormFactories.h"

#include "app/forms/Form.h"
#include "app/forms/FormRegistry.h"

void registerAllForms(Services& services, FormRegistry& registry) {
    static const FormFactory factories[] = {
        makeMainForm,        makeShutdownForm,  makeReminderPopupForm, makeAmountForm,
        makePasswordForm,    makeMagnifierForm, makeResolutionForm,    makeDetectionForm,
        makeMusicPlayerForm, makeQqChatForm,    makeEncyclopediaForm,
    };
    for (FormFactory make : factories)
        if (std::unique_ptr<Form> form = make(services, registry))
            registry.add(std::move(form));
}
