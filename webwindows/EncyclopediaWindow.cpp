/*
 * Shows the encyclopedia window: a menu bar built from encyclopediaMenus above a plain-text box
 * that fills the rest of the client area. Choosing an article reads it with readArticle and shows
 * it in the box, or reports a missing file. The quit item unloads the form and shows the main
 * window. FormResize lays out both widgets and runs from the constructor, on every resize and on
 * every window-state change, and a flag keeps it from stacking error messages.
 */
#include "webwindows/EncyclopediaWindow.h"

#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "platform/ui/FontFamilies.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "webwindows/ArticleReader.h"
#include "webwindows/EncyclopediaMenus.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace {
// 宋体 where it exists, else the installed Song-style face (AR PL UMing).
QString songTiFamily() {
    return firstInstalledFamily({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                 QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW")});
}
} // namespace

EncyclopediaWindow::EncyclopediaWindow(EncyclopediaForm& form) : FormWindow(form), form_(form) {
    setWindowTitle(QStringLiteral("青禾工具箱—电脑百科"));
    resize(twipsSize(12000, 8400));
    setAutoFillBackground(true);
    // The selector names the class, so the colour applies to this window and not to its child
    // widgets.
    setStyleSheet(QStringLiteral("EncyclopediaWindow { background: rgb(231, 242, 236); }"));

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Menus are built before Text1 exists, and FormResize runs only at the end of the constructor
    // because it uses both.
    buildMenus();

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(QFont(songTiFamily(), 18));
    Text1->setAccessibleName(windowTitle());
    FormResize();
}

void EncyclopediaWindow::buildMenus() {
    for (const ArticleMenu& menu : encyclopediaMenus()) {
        QMenu* top = menuBar->addMenu(menu.caption);
        top->setObjectName(menu.caption);
        for (const ArticleItem& item : menu.items) {
            QAction* action = top->addAction(item.caption);
            action->setObjectName(item.caption);
            if (item.path.isEmpty())
                connect(action, &QAction::triggered, this, &EncyclopediaWindow::QuitClick);
            else
                connect(action, &QAction::triggered, this, [this, path = item.path] { ArticleClick(path); });
        }
    }
}

void EncyclopediaWindow::ArticleClick(const QString& path) {
    // The box is cleared first, so a missing file leaves it empty rather than showing the previous
    // article.
    Text1->clear();
    const std::optional<QString> text = readArticle(form_.services(), path);
    if (!text) {
        form_.services().message(
            this,
            QStringLiteral("该文件未找到，可能已被删除，请重新下载安装本软件，对此给您带来的不便敬请谅解！"),
            QStringLiteral("错误-301"), MessageIcon::Information);
        return;
    }
    // The box holds paragraphs; each CR LF of the article ends one.
    QString shown = *text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(shown);
}

void EncyclopediaWindow::QuitClick() {
    // The last call on form_ comes before unload; the main window is then shown through the
    // registry reference taken here.
    FormRegistry& forms = form_.registry();
    form_.unload();
    forms.showModeless(FormNames::mainWindow);
}

// The text box covers the client area under the menu bar. Minimised, there is nothing to lay out.
void EncyclopediaWindow::FormResize() {
    if (isMinimized())
        return;
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menuHeight);
    const QSize textSize(width(), height() - menuHeight);
    // width() is never negative, so in practice this catches a window shorter than the menu bar.
    if (textSize.width() < 0 || textSize.height() < 0) {
        // Smaller than the margins: the box keeps its size. One message at a time while the size changes.
        if (reportingLayoutFailure_)
            return;
        // The flag is set around the message, so any FormResize reached while it is showing
        // returns at once.
        reportingLayoutFailure_ = true;
        form_.services().message(this, QStringLiteral("窗体错误！"), QStringLiteral("错误-302"),
                                 MessageIcon::Information);
        reportingLayoutFailure_ = false;
        return;
    }
    Text1->setGeometry(QRect(QPoint(0, menuHeight), textSize));
}

void EncyclopediaWindow::resizeEvent(QResizeEvent*) {
    FormResize();
}

void EncyclopediaWindow::changeEvent(QEvent* event) {
    // The base class handles the event first.
    FormWindow::changeEvent(event);
    // Layout skipped while the window was minimised is redone when its state changes back, even if
    // its size did not change.
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}
