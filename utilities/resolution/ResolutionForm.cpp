#include "app/FormFactories.h"
#include "app/forms/Form.h"

// The window is not part of this build yet; its launcher reports the failure.
std::unique_ptr<Form> makeResolutionForm(Services&, FormRegistry&) { return nullptr; }
