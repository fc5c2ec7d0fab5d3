/*
 * Builds the QQ chat form, registered under its form name, over the shared search query.
 */
#include "webwindows/QqChatForm.h"

#include "forms/FormNames.h"
#include "webwindows/QqChatWindow.h"

std::unique_ptr<Form> makeQqChatForm(Services& services, FormRegistry& registry, SearchQuery& search) {
    return std::make_unique<QqChatForm>(FormNames::qqChat, services, registry, search);
}
