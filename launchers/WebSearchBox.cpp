#include "launchers/WebSearchBox.h"

#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "launchers/SearchQuery.h"
#include "launchers/WebHyperlink.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString placeholder = QStringLiteral("请输入关键字");
const QString paleBlueText = QStringLiteral("color: rgb(192, 192, 255);");
const QString blackText = QStringLiteral("color: black;");
} // namespace

SearchBox::SearchBox(QWidget* area, Services& services, FormRegistry& registry, qint16& searchBoxActivated,
                     SearchQuery& query)
    : QObject(area), services_(services), registry_(registry), searchBoxActivated_(searchBoxActivated),
      query_(query) {
    setObjectName(QStringLiteral("searchBox"));
    addLabel(area, "Label35", QStringLiteral("☉搜索小助手☉"), {180, 60, 3000, 300},
             QStringLiteral("font-weight: bold; color: white; background: transparent;"));
    addLabel(area, "sousuozi", QStringLiteral("输入关键字："), {180, 570, 1440, 330},
             QStringLiteral("color: rgb(255, 128, 0); background: transparent;"));

    const int fieldLeft = 1620, fieldTop = 540, fieldWidth = 4695, fieldHeight = 390;
    sousuo = addTextBox(area, "sousuo", {fieldLeft, fieldTop, fieldWidth, fieldHeight});
    // The field's text is the keyword while the field lives. A closed window's widgets go later than its
    // form, possibly after the query at the program's end: both connections end with whichever goes first.
    connect(sousuo, &QLineEdit::textChanged, &query_, &SearchQuery::setKeyword);
    connect(sousuo, &QObject::destroyed, &query_, [&query = query_] { query.setKeyword(QString()); });
    sousuo->setText(placeholder);
    sousuo->setToolTip(QStringLiteral("请在此输入关键字"));
    sousuo->setStyleSheet(paleBlueText);
    sousuo->setAccessibleName(QStringLiteral("输入关键字"));
    sousuo->installEventFilter(this);

    const int buttonsLeft = fieldLeft + fieldWidth + 120, buttonTop = fieldTop - 15,
              buttonHeight = fieldHeight + 30;
    QPushButton* baidusou =
        addButton(area, "baidusou", QStringLiteral("搜索"), {buttonsLeft, buttonTop, 1080, buttonHeight},
                  QStringLiteral("点击进行综合搜索"));
    QPushButton* qitasou =
        addButton(area, "qitasou", QStringLiteral("↓"), {buttonsLeft + 1080, buttonTop, 255, buttonHeight},
                  QStringLiteral("使用其它搜索引擎"));
    qitasou->setAccessibleName(qitasou->toolTip()); // "↓" says nothing to a screen reader
    connect(baidusou, &QPushButton::clicked, this, &SearchBox::baidusouClick);
    connect(qitasou, &QPushButton::clicked, this, &SearchBox::qitasouClick);
    // Enter in the field searches like the button.
    connect(sousuo, &QLineEdit::returnPressed, this, &SearchBox::baidusouClick);

    // Red on the dark green page needs a light backing to be read; it is shown only while it says something.
    Label5 = addLabel(
        area, "Label5", QString(), {fieldLeft, fieldTop + fieldHeight + 60, fieldWidth, 300},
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
    openHyperlink(services_, query_.search360Url());
}

void SearchBox::qitasouClick() {
    if (!keywordCheck())
        return;
    setHint(QString());
    // The menu's holder is loaded (hidden) first, so that it hears the request.
    if (!registry_.hide(FormNames::qqChat))
        return;
    query_.popUpEngines(QCursor::pos());
}
