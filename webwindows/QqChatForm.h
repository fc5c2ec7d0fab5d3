#pragma once

#include "forms/FormFactory.h"

class SearchQuery;

// QQ聊天, the chat launcher and holder of the menu of the search's other engines.
std::unique_ptr<Form> makeQqChatForm(Services&, FormRegistry&, SearchQuery& search);
