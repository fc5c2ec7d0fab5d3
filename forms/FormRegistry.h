#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class Form;

// All forms of the application, by name. The application ends when no form is loaded (hidden ones count
// as loaded), or at once through endApplication().
class FormRegistry : public QObject {
    Q_OBJECT
public:
    FormRegistry();
    ~FormRegistry() override;

    void add(std::unique_ptr<Form> form);
    Form* find(const QString& name) const;
    template <class F> F* get(const QString& name) const { return dynamic_cast<F*>(find(name)); }

    // Convenience over find(); an unknown name is a failure.
    bool showModeless(const QString& name);
    bool hide(const QString& name);
    bool unload(const QString& name); // an unknown or unloaded form: nothing to do, true

    int loadedCount() const;

    // Every window disappears without its close handler and the application ends.
    void endApplication();

    // What ending means; tests replace these so the test process survives.
    std::function<void()> quitWhenEmpty;
    std::function<void()> exitNow;

signals:
    void formLoaded(const QString& name);
    void formUnloaded(const QString& name);

private:
    friend class Form;
    void loadedChanged(Form* form, bool loaded);

    std::map<QString, std::unique_ptr<Form>> forms_;
    bool ending_ = false;
    bool quitCheckPending_ = false;
};
