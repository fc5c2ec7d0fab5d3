#pragma once

#include <memory>

class Form;
class FormRegistry;
struct Services;

// Makes one window's form; each subsystem declares the factories of its windows beside them. A factory that
// returns null means the window cannot be created, which its launcher reports as a failure.
using FormFactory = std::unique_ptr<Form> (*)(Services&, FormRegistry&);
