/*
 * Builds and runs the amount dialog: one box takes an amount in digits, a second box shows it in
 * capital numerals, and three buttons convert, copy the result or close. Converting parses the
 * first box with textToCurrency and writes rmb's text into the second box only when the parse
 * succeeds. Copying hands the second box's text to the clipboard service and reports the outcome
 * in a message box. A left-button release in the first box clears it, through an event filter
 * installed on that box. The background is rendered once at the fixed window size and drawn under
 * the controls.
 */
#include "utilities/rmb/AmountWindow.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "utilities/rmb/CurrencyText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

static void initRmbResources() {
    Q_INIT_RESOURCE(rmb);
}

AmountWindow::AmountWindow(AmountForm& form) : FormWindow(form) {
    // Registers the compiled-in resources before the background below is loaded from its
    // ":/rmb/..." path.
    initRmbResources();
    setWindowTitle(QStringLiteral("金额小写换大写"));
    // A fixed dialog without minimise and maximise buttons that stays out of the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setOutOfTaskbar();
    setFixedSize(twipsSize(7200, 3240));

    // The size is fixed above first: the pixmap is rendered at size(), so it covers the window
    // exactly.
    background_ = QIcon(QStringLiteral(":/rmb/background.svg")).pixmap(size());

    auto addButton = [this](const char* name, const QString& caption, int left,
                            void (AmountWindow::*click)()) {
        // The qualified name reaches the free helper rather than this lambda; the three buttons
        // share their top and size and differ only in left.
        QPushButton* button = ::addButton(this, name, caption, {left, 2400, 1800, 450});
        connect(button, &QPushButton::clicked, this, click);
        return button;
    };

    // Text1 comes first in the tab order, so it has the focus when the window opens.
    QLabel* prompt = addLabel(this, "Label2", QStringLiteral("输入金额（数字）："), {360, 300, 4800, 300});
    Text1 = addTextBox(this, "Text1", {360, 660, 6480, 390});
    prompt->setBuddy(Text1);
    // The filter sees the box's mouse events; eventFilter turns a left-button release into
    // Text1Click.
    Text1->installEventFilter(this);
    // Enter converts, as the button beside it would.
    connect(Text1, &QLineEdit::returnPressed, this, &AmountWindow::Command1Click);
    QLabel* resultPrompt =
        addLabel(this, "Label3", QStringLiteral("转换结果（￥）："), {360, 1200, 4800, 300});
    Text2 = addTextBox(this, "Text2", {360, 1560, 6480, 390});
    resultPrompt->setBuddy(Text2);

    addButton("Command1", QStringLiteral("转换"), 360, &AmountWindow::Command1Click);
    addButton("Command3", QStringLiteral("复制结果"), 2700, &AmountWindow::Command3Click)
        ->setToolTip(QStringLiteral("复制结果"));
    addButton("Command2", QStringLiteral("退出"), 5040, &AmountWindow::Command2Click);

    // The window is centred in the primary screen's available area; without a screen it keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

QString AmountWindow::rmb(CurrencyValue amount) const {
    return ::rmb(amount);
}

void AmountWindow::Command1Click() {
    // A text that is no amount changes nothing; the previous result stays.
    if (const std::optional<CurrencyValue> amount = textToCurrency(Text1->text()))
        Text2->setText(rmb(*amount));
}

void AmountWindow::Command2Click() {
    form().unload();
}

void AmountWindow::Command3Click() {
    const Services& services = form().services();
    // setText reports whether the clipboard took the text; both outcomes use the information icon,
    // and only the text and caption differ.
    if (services.ui.clipboard->setText(Text2->text()))
        services.message(this, QStringLiteral("转换的结果已复制到剪切板中"), QStringLiteral("提示"),
                         MessageIcon::Information);
    else
        services.message(this, QStringLiteral("复制失败！"), QStringLiteral("错误-211"),
                         MessageIcon::Information);
}

void AmountWindow::Text1Click() {
    Text1->clear();
}

bool AmountWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on Text1 clears it; releases elsewhere and other buttons pass
    // untouched.
    if (watched == Text1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Text1Click();
    // The event always goes on to the base filter and is not consumed, so the box still handles
    // the click itself.
    return FormWindow::eventFilter(watched, event);
}

void AmountWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, background_);
}
