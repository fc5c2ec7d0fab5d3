/*
 * Keeps at most one live window per Form and tells the registry whenever that changes. load
 * creates the window lazily, and showModeless and hide load first. Every path that drops the
 * window ends in release, which marks it detached so its own close and destructor hooks stay
 * silent.
 */
#include "app/forms/Form.h"

#include "app/forms/FormRegistry.h"
#include "app/forms/FormWindow.h"

#include <exception>

Form::Form(QString name, Services& services, FormRegistry& registry)
    : name_(std::move(name)), services_(services), registry_(registry) {}

Form::~Form() {
    discard();
}

bool Form::load() {
    if (window_)
        return true;
    FormWindow* window = nullptr;
    try {
        window = createWindow();
        if (!window)
            return false;
        window->setObjectName(name_);
        window_ = window;
        // Reported before the load handler runs, so the handler sees the form as loaded. The
        // handler may close the window, hence the final check. An exception from it or from
        // createWindow discards the window.
        registry_.loadedChanged(this, true);
        window->loadHandler();
    } catch (const std::exception&) {
        discard();
        return false;
    }
    return window_ != nullptr;
}

bool Form::unload() {
    if (!window_)
        return true;
    window_->close(); // runs the close handler, which may refuse
    // True only if the close was accepted, because an accepted close reaches windowClosed, which
    // clears window_.
    return window_ == nullptr;
}

bool Form::showModeless() {
    if (!load())
        return false;
    FormWindow* window = window_;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool Form::hide() {
    if (!load())
        return false;
    window_->hide();
    return true;
}

void Form::discard() {
    if (!window_)
        return;
    FormWindow* window = window_;
    window->detached_ = true; // hiding must not run the close handler
    window->hide();
    release(window);
}

void Form::windowClosed(FormWindow* window) {
    if (window_ == window)
        release(window);
}

void Form::release(FormWindow* window) {
    window->detached_ = true;
    window_ = nullptr;
    window->deleteLater();
    registry_.loadedChanged(this, false);
}
