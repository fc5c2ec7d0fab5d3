/*
 * A fixed-size bar where a typed QQ number opens a chat through a hidden browser control, and the
 * holder of the search engines' popup menu. Enter in the combo's field and the 确定 button both run
 * Command2Click. It checks the number's length, hands the chat address to the browser and adds the
 * number to the list. The menu has one item per engine of the shared SearchQuery and pops up where
 * the query's enginesMenuRequested signal says. Each item opens that engine's address for the
 * query's current keyword.
 */
#include "webwindows/QqChatWindow.h"

#include "launchers/SearchQuery.h"
#include "launchers/WebHyperlink.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "webwindows/QqChatBrowser.h"
#include "webwindows/QqChatNumber.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

QqChatWindow::QqChatWindow(QqChatForm& form) : FormWindow(form), form_(form) {
    setWindowTitle(QStringLiteral("请输入对方QQ号："));
    setFixedSize(twipsSize(4080, 645));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert); // the list grows only through "确定"
    Combo1->setGeometry(twipsRect(120, 135, 2880, 375));
    Combo1->setAccessibleName(windowTitle());
    Combo1->lineEdit()->setAccessibleName(windowTitle());
    // Enter in the field confirms; the combo box would hand the key to its field a second time.
    Combo1->lineEdit()->installEventFilter(this);

    Command2 = addButton(this, "Command2", QStringLiteral("确定"), {3120, 120, 840, 405});
    connect(Command2, &QPushButton::clicked, this, &QqChatWindow::Command2Click);

    // Never seen: right of the client area.
    WebBrowser1 = new QqChatBrowser(form.services(), this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(twipsRect(4440, 0, 1200, 600));

    Label1 = addLabel(this, "Label1", QStringLiteral("*次"), {120, 645, 600, 255});

    // The menu bar stays hidden: the menu is only ever popped up.
    searchMenu = new QMenu(QStringLiteral("搜索"), this);
    searchMenu->setObjectName(QStringLiteral("搜索"));
    for (const SearchEngine& engine : form.model.engines()) {
        QAction* item = searchMenu->addAction(engine.item);
        item->setObjectName(engine.item);
        // The lambda holds a reference to the engine in the model's list, not a copy.
        connect(item, &QAction::triggered, this, [this, &engine] { SearchItemClick(engine); });
    }
    // With searchMenu as the context object, the connection ends when the menu is destroyed.
    connect(&form.model, &SearchQuery::enginesMenuRequested, searchMenu,
            [this](QPoint at) { searchMenu->popup(at); });
}

bool QqChatWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1->lineEdit() && event->type() == QEvent::KeyPress) {
        // Both the main Return key and the keypad Enter confirm; returning true keeps the key from
        // the field.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2Click();
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void QqChatWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(225, 241, 252));
    background.setColorAt(1, QColor(170, 212, 240));
    painter.fillRect(rect(), background);
}

void QqChatWindow::Command2Click() {
    // The number is taken as typed, not trimmed, so surrounding blanks count toward the 6 to 13
    // characters.
    const QString number = Combo1->currentText();
    if (!isAcceptableQqNumber(number)) {
        form_.services().message(this, QStringLiteral("你输入的QQ号有误，请重新输入！"), appTitle(),
                                 MessageIcon::None);
        return;
    }
    WebBrowser1->Navigate(chatUrl(number));
    // The number is added after every accepted confirm, so a number used twice is listed twice.
    Combo1->addItem(number);
}

// The keyword as it stands in the main window's box at the moment of the click.
void QqChatWindow::SearchItemClick(const SearchEngine& engine) {
    openHyperlink(form_.services(), form_.model.engineUrl(engine));
}
