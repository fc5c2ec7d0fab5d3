#include "forms/Form.h"

#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/ui/ModalScope.h"

#include <QPointer>
#include <QTimer>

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
        registry_.loadedChanged(this, true);
        if (!window->loadHandler()) {
            discard();
            return false;
        }
    } catch (const std::exception&) { // an unexpected failure (out of memory) fails the load the same way
        discard();
        return false;
    }
    return window_ != nullptr;
}

bool Form::unload() {
    if (!window_)
        return true;
    window_->close(); // runs the close handler, which may refuse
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

void Form::reportLoaded(bool loaded) {
    registry_.loadedChanged(this, loaded);
}

void Form::windowClosed(FormWindow* window) {
    if (window_ == window)
        release(window);
}

void Form::release(FormWindow* window) {
    window->detached_ = true;
    window_ = nullptr;
    // A message box of this window may still be in its own loop, and deleting the window would delete the
    // box under it. The form is unloaded now; the widget goes once the box has returned, and meanwhile
    // its timers do nothing more.
    if (ModalScope::isOpen(window)) {
        for (QTimer* timer : window->findChildren<QTimer*>())
            timer->stop();
    }
    ModalScope::whenClosed(window, [gone = QPointer<FormWindow>(window)] {
        if (gone)
            gone->deleteLater();
    });
    registry_.loadedChanged(this, false);
}
