#include "launchers/WebSearchBox.h"

#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "launchers/WebHyperlink.h"
#include "launchers/WebUrls.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString placeholder = QStringLiteral("请输入关键字");
const QString paleBlueText = QStringLiteral("color: rgb(192, 192, 255);");
const QString blackText = QStringLiteral("color: black;");

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                 const QString& style) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                       const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setGeometry(geometry);
    return button;
}
} // namespace

SearchBox::SearchBox(QWidget* area, Services& services, FormRegistry& registry, qint16& searchBoxActivated)
    : QObject(area), services_(services), registry_(registry), searchBoxActivated_(searchBoxActivated) {
    setObjectName(QStringLiteral("searchBox"));
    addLabel(area, "Label35", QStringLiteral("☉搜索小助手☉"), QRect(12, 4, 200, 20),
             QStringLiteral("font-weight: bold; color: white; background: transparent;"));
    addLabel(area, "sousuozi", QStringLiteral("输入关键字："), QRect(12, 38, 96, 22),
             QStringLiteral("color: rgb(255, 128, 0); background: transparent;"));

    const int fieldLeft = 108, fieldTop = 36, fieldHeight = 26;
    sousuo = new QLineEdit(placeholder, area);
    sousuo->setObjectName(QStringLiteral("sousuo"));
    sousuo->setGeometry(fieldLeft, fieldTop, px(4695), fieldHeight);
    sousuo->setToolTip(QStringLiteral("请在此输入关键字"));
    sousuo->setStyleSheet(paleBlueText);
    sousuo->setAccessibleName(QStringLiteral("输入关键字"));
    sousuo->installEventFilter(this);

    const int buttonsLeft = fieldLeft + px(4695) + 8;
    QPushButton* baidusou =
        addButton(area, "baidusou", QStringLiteral("搜索"), QStringLiteral("点击进行综合搜索"),
                  QRect(buttonsLeft, fieldTop - 1, 72, fieldHeight + 2));
    QPushButton* qitasou = addButton(area, "qitasou", QStringLiteral("↓"), QStringLiteral("使用其它搜索引擎"),
                                     QRect(buttonsLeft + 72, fieldTop - 1, px(255), fieldHeight + 2));
    qitasou->setAccessibleName(qitasou->toolTip()); // "↓" says nothing to a screen reader
    connect(baidusou, &QPushButton::clicked, this, &SearchBox::baidusouClick);
    connect(qitasou, &QPushButton::clicked, this, &SearchBox::qitasouClick);
    // Enter in the field searches like the button.
    connect(sousuo, &QLineEdit::returnPressed, this, &SearchBox::baidusouClick);

    // Red on the dark green page needs a light backing to be read; it is shown only while it says something.
    Label5 = addLabel(
        area, "Label5", QString(), QRect(fieldLeft, fieldTop + fieldHeight + 4, px(4695), 20),
        QStringLiteral("color: rgb(220, 0, 0); font-weight: bold; background: rgba(255, 255, 255, 235);"
                       " border-radius: 3px; padding: 0 6px;"));
    Label5->hide();
}

// Only a click counts: reaching the field with the keyboard leaves the placeholder in place. A line edit
// selects all its text when tabbed into, so typing would replace the placeholder: the caret goes to its end.
bool SearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != sousuo)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        sousuoClick();
    if (event->type() == QEvent::FocusIn && searchBoxActivated_ == 0) {
        static_cast<QObject*>(sousuo)->event(event); // the line edit's own focus handling first
        sousuo->end(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SearchBox::sousuoClick() {
    if (searchBoxActivated_ != 0)
        return;
    searchBoxActivated_ = 1;
    sousuo->clear();
    sousuo->setStyleSheet(blackText);
}

void SearchBox::setHint(const QString& text) {
    Label5->setText(text);
    Label5->adjustSize();
    Label5->setVisible(!text.isEmpty());
}

bool SearchBox::keywordCheck() {
    if (searchBoxActivated_ != 0 && !sousuo->text().isEmpty())
        return true;
    setHint(QStringLiteral("请输入关键字！"));
    return false;
}

void SearchBox::baidusouClick() {
    if (!keywordCheck())
        return;
    setHint(QString());
    openHyperlink(services_, search360Url(services_.web, sousuo->text()));
}

void SearchBox::qitasouClick() {
    if (!keywordCheck())
        return;
    setHint(QString());
    const QString chatWindow = FormNames::qqChat();
    if (!registry_.hide(chatWindow))
        return;
    QWidget* window = registry_.find(chatWindow)->window();
    if (auto* menu = window->findChild<QMenu*>(QStringLiteral("搜索")))
        menu->popup(QCursor::pos());
}
