// The main window without a mouse: the page keys, the order of Tab, and the focus when pages change.
#include "app/MainWindow.h"

#include "platform/ui/PictureBox.h"

#include <QFrame>
#include <QShortcut>

#include <algorithm>

// Tab goes through the title strip, the tabs, the page shown and the status strip, in this order: the
// pages built after the clock come before it.
void MainWindow::putClockLastInTabOrder() {
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && pages_.back()->isAncestorOf(w))
            last = w;
    if (last)
        QWidget::setTabOrder(last, Label3);
}

void MainWindow::addPageShortcuts() {
    const struct {
        int step;
        QList<QKeySequence> keys;
    } shortcuts[] = {
        {1, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {-1,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
    };
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(s.keys);
        const int step = s.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] { showNeighbourPage(step); });
    }
}

void MainWindow::showNeighbourPage(int step) {
    buildRemainingPages();
    const auto shown = std::find_if(pages_.begin(), pages_.end(), [](QFrame* p) { return p->isVisible(); });
    const int count = int(pages_.size());
    const int from = shown == pages_.end() ? 0 : int(shown - pages_.begin());
    ShowPage(pages_[size_t(((from + step) % count + count) % count)]);
}

// The focus never stays on a control of a page that has gone (nor where hiding the page moved it): it goes
// to the tab of the page shown, as it does from one tab to the next.
void MainWindow::keepFocusOnShownControls(QWidget* focused) {
    const bool onTab = std::any_of(pageTabs_.begin(), pageTabs_.end(),
                                   [focused](const PageTab& tab) { return tab.picture == focused; });
    if (focused && !onTab && focused->isVisibleTo(this))
        return;
    for (const PageTab& tab : pageTabs_)
        if (tab.picture->isCurrent())
            tab.picture->setFocus(Qt::TabFocusReason);
}
