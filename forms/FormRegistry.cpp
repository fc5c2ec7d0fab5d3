/*
 * Holds every form by name, forwards show, hide and unload requests to them, and decides when the
 * application ends. Forms report each load and unload to loadedChanged, which emits the matching
 * signal and, on an unload, queues one deferred check that calls quitWhenEmpty if nothing is
 * loaded by then.
 */
#include "forms/FormRegistry.h"

#include "forms/Form.h"

#include <QCoreApplication>
#include <QTimer>

FormRegistry::FormRegistry() {
    quitWhenEmpty = [] { QCoreApplication::quit(); };
    exitNow = [] { QCoreApplication::exit(0); };
}

FormRegistry::~FormRegistry() {
    // Set first: each destroyed Form discards its window and reports an unload here, which must
    // then not queue a quit check.
    ending_ = true;
    forms_.clear();
}

void FormRegistry::add(std::unique_ptr<Form> form) {
    const QString name = form->name();
    // A second form under the same name replaces and destroys the first.
    forms_[name] = std::move(form);
}

Form* FormRegistry::find(const QString& name) const {
    const auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

bool FormRegistry::showModeless(const QString& name) {
    Form* form = find(name);
    return form && form->showModeless();
}

bool FormRegistry::hide(const QString& name) {
    Form* form = find(name);
    return form && form->hide();
}

bool FormRegistry::unload(const QString& name) {
    Form* form = find(name);
    return !form || form->unload();
}

int FormRegistry::loadedCount() const {
    int count = 0;
    for (const auto& [name, form] : forms_)
        count += form->isLoaded() ? 1 : 0;
    return count;
}

void FormRegistry::endApplication() {
    ending_ = true;
    for (const auto& [name, form] : forms_)
        form->discard();
    exitNow();
}

void FormRegistry::loadedChanged(Form* form, bool loaded) {
    if (loaded)
        emit formLoaded(form->name());
    else
        emit formUnloaded(form->name());
    if (loaded || ending_ || quitCheckPending_)
        return;
    // A window often closes itself right after showing another one, or the other way round:
    // decide once, after the current handler has finished.
    quitCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
        quitCheckPending_ = false;
        if (!ending_ && loadedCount() == 0)
            quitWhenEmpty();
    });
}
