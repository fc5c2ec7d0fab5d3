#pragma once

#include "forms/Form.h"
#include "forms/FormFactory.h"
#include "forms/FormWindow.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/RecordingFormRegistry.h"
#include "tests/fakes/WindowControls.h"

#include <QWidget>

#include <memory>

// Another window of the program that the tested one shows or hides, reduced to an empty window.
class StandInWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
};

// One window under test, its form F made by the window's own factory, in a registry of its own with fake
// services; ending the application is counted instead of done.
template <class F> struct WindowFixture {
    explicit WindowFixture(FormFactory factory, bool copyInstalledData = false) : fake(copyInstalledData) {
        form = dynamic_cast<F*>(add(factory));
        if (!form)
            qFatal("the factory made no form of the expected type");
    }

    FakeServices fake;
    RecordingFormRegistry registry; // declared after the services, so its windows go first
    F* form = nullptr;

    // Registers one more window of the program; its form, or null when the factory made none.
    Form* add(FormFactory factory) {
        std::unique_ptr<Form> made = factory(fake.services, registry);
        Form* added = made.get();
        if (added)
            registry.add(std::move(made));
        return added;
    }
    // Registers a stand-in window under name, for the windows the tested one shows or reads.
    template <class W = StandInWindow> FormOf<W>* addStandIn(const QString& name) {
        auto standIn = std::make_unique<FormOf<W>>(name, fake.services, registry);
        FormOf<W>* added = standIn.get();
        registry.add(std::move(standIn));
        return added;
    }

    auto* window() const { return form->widget(); }
    // Loads the window if needed and shows it; null when loading fails.
    auto* open() { return form->showModeless() ? form->widget() : nullptr; }

    template <class T = QWidget> T* control(const QString& name) const {
        return controlOf<T>(window(), name);
    }
    void click(const QString& name) const { clickOn(window(), name); }
};
