#include "forms/FormWindow.h"

#include "forms/Form.h"

#include "platform/ui/Services.h"
#include "platform/ui/TaskbarEntry.h"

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

// Before the window is mapped: a window manager reads the hint when it takes the window on.
void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (outOfTaskbar_)
        keepOutOfTaskbar(this, form_.services().os.windowHints.get());
}
