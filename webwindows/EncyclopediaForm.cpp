#include "app/FormFactories.h"
#include "app/forms/Form.h"

// The window is not part of this build yet; its launcher reports the failure.
std::unique_ptr<Form> makeEncyclopediaForm(Services&, FormRegistry&) { return nullptr; }
