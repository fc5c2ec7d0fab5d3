#pragma once

#include "forms/Form.h"

// A form whose window also draws a model M that outlives it (app/ProgramModels.h), handed over by the
// window's factory. W is constructed as W(FormWithModel<W, M, S>&) and reaches the model through
// form.model and its window-level variables through form.state.
template <class W, class M, class S = NoState> class FormWithModel : public Form {
public:
    FormWithModel(QString name, Services& services, FormRegistry& registry, M& model)
        : Form(std::move(name), services, registry), model(model) {}

    M& model;
    S state{};
    W* widget() const { return static_cast<W*>(window()); }

protected:
    FormWindow* createWindow() override { return new W(*this); }
};
