#pragma once

struct Services;

// The widget-free models that windows share: each outlives the windows that draw it and is handed to the
// factories of the windows that use it, so that no window reaches into another.
struct ProgramModels {
    explicit ProgramModels(Services&) {}
};
