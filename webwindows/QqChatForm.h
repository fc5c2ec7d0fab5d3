#pragma once

#include "forms/FormFactory.h"

// QQ聊天, the chat launcher.
std::unique_ptr<Form> makeQqChatForm(Services&, FormRegistry&);
