#pragma once

#include "forms/FormWindow.h"

#include <QPointer>
#include <QString>

struct Services;
class FormRegistry;

// The one persistent instance of a window. It outlives the window itself: loading creates the widget
// from its designer values and runs its load handler; unloading runs the close handler and destroys it.
// Window-level variables live in the form (see FormOf), so they survive an unload.
class Form {
public:
    Form(QString name, Services& services, FormRegistry& registry);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return name_; }
    Services& services() const { return services_; }
    FormRegistry& registry() const { return registry_; }

    // A form whose window runs in a program of its own (the music player) has no window here and answers
    // these itself.
    virtual bool isLoaded() const { return window_ != nullptr; }
    FormWindow* window() const { return window_; }

    // Creates the window and runs its load handler (hidden). False when either fails.
    virtual bool load();
    // Runs the close handler, which may refuse, then destroys the window. True when the window is gone.
    virtual bool unload();
    // Loads if needed, shows, raises and activates the window.
    virtual bool showModeless();
    // Loads if needed, then hides the window.
    virtual bool hide();
    // Destroys the window without its close handler: the application is ending.
    virtual void discard();

protected:
    // Builds the window with its controls at their designer values. May throw or return null on failure.
    virtual FormWindow* createWindow() = 0;
    // For a form without a window here: tells the registry that it has loaded or unloaded.
    void reportLoaded(bool loaded);

private:
    friend class FormWindow;
    void windowClosed(FormWindow* window);
    void release(FormWindow* window);

    QString name_;
    Services& services_;
    FormRegistry& registry_;
    QPointer<FormWindow> window_;
};

// A form whose window class is W and whose window-level variables are the struct S.
// W is constructed as W(FormOf<W, S>&) and reaches the variables through form.state.
struct NoState {};

template <class W, class S = NoState> class FormOf : public Form {
public:
    using Form::Form;
    S state{};
    W* widget() const { return static_cast<W*>(window()); }

protected:
    FormWindow* createWindow() override { return new W(*this); }
};
