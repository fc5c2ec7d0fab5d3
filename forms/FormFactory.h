#pragma once

#include <functional>
#include <memory>

class Form;
class FormRegistry;
struct Services;

// Makes one window's form; each subsystem declares the factories of its windows beside them. A factory that
// returns null means the window cannot be created, which its launcher reports as a failure. A window that
// draws a model shared with other windows takes it as one more argument of its factory, bound here by the
// caller.
using FormFactory = std::function<std::unique_ptr<Form>(Services&, FormRegistry&)>;
