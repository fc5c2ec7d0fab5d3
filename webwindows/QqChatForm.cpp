#include "app/FormFactories.h"
#include "webwindows/QqChatWindow.h"

std::unique_ptr<Form> makeQqChatForm(Services& services, FormRegistry& registry) {
    return std::make_unique<QqChatForm>(QStringLiteral("QQ聊天"), services, registry);
}
