/*
 * Reports its end to its Form either from closeEvent, after the unload handler, or from its
 * destructor. A window that release has marked detached does neither.
 */
#include "app/forms/FormWindow.h"

#include "app/forms/Form.h"

#include <QCloseEvent>

FormWindow::FormWindow(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_QuitOnClose, false);
}

FormWindow::~FormWindow() {
    if (!detached_)
        form_.windowClosed(this);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (detached_) {
        event->accept();
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    unloadHandler();
    event->accept();
    form_.windowClosed(this);
}
