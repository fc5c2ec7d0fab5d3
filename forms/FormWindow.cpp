#include "forms/FormWindow.h"

#include "forms/Form.h"

#include "platform/ui/Services.h"
#include "platform/ui/TaskbarEntry.h"

#include <QCloseEvent>

namespace {
// Marks a control that hideWhatTheEdgeCuts hid, and only such a control is shown again.
const char* const cutOffByEdge = "cutOffByEdge";
} // namespace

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

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        hideWhatTheEdgeCuts();
    return QWidget::event(event);
}

// A control that lies wholly outside the window (the fields that hold state beside the main window, the
// scheduler's rows below its compact edge) is hidden, so neither Tab nor assistive tools reach what nobody
// can see; it comes back when the window grows over it.
void FormWindow::hideWhatTheEdgeCuts() {
    const QRect area = rect();
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        const bool cut = !area.intersects(control->geometry());
        if (cut && !control->isHidden()) {
            control->setProperty(cutOffByEdge, true);
            control->hide();
        } else if (!cut && control->property(cutOffByEdge).toBool()) {
            control->setProperty(cutOffByEdge, QVariant());
            control->show();
        }
    }
}
