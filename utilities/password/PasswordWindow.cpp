/*
 * Builds the password generator's fixed-size window and handles its three buttons. The constructor
 * lays out a length combo box, four check boxes for the character classes, a result line and the
 * buttons. loadHandler ticks digits and fills sets_; CmdCreateClick needs sets_ before it can
 * build a pool. CmdCreateClick reads the ticks and the length, refuses bad input with a warning,
 * draws the password through the services' random source and shows it. ComdCopyClick copies
 * whatever the line shows.
 */
#include "utilities/password/PasswordWindow.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "utilities/password/PasswordLength.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// Kept outside the namespace block, because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initPasswordResources() {
    Q_INIT_RESOURCE(password);
}

namespace {
// Only a real tick counts; the grayed state does not.
bool ticked(const QCheckBox* box) {
    return box->checkState() == Qt::Checked;
}
} // namespace

PasswordWindow::PasswordWindow(PasswordForm& form) : FormWindow(form) {
    initPasswordResources();
    setWindowTitle(QStringLiteral("青禾随机密码生成器"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(5400, 4080));

    // Rendered once at the fixed size just set, so it must come after setFixedSize; paintEvent
    // only draws this pixmap.
    background_ = QIcon(QStringLiteral(":/password/background.svg")).pixmap(size());

    QLabel* lengthPrompt = addLabel(this, "lblLabel1", QStringLiteral("密码位数："), {360, 360, 1200, 330});
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Enter adds no item, so the list stays the seven presets; typed text is read as it stands by
    // CmdCreateClick.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8"),
                      QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14")});
    Combo1->setCurrentText(QStringLiteral("6"));
    Combo1->setGeometry(twipsRect(1560, 330, 1500, 390));
    lengthPrompt->setBuddy(Combo1);

    addLabel(this, "lblLabel2", QStringLiteral("包含内容："), {360, 900, 1200, 300});
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(360, 1200, 4680, 960));
    auto addCheckBox = [frame](const char* name, const QString& caption, int left, int top) {
        return ::addCheckBox(frame, name, caption, {left, top, 1920, 330});
    };
    ChkNum = addCheckBox("ChkNum", QStringLiteral("数字"), 300, 150);
    ChkBigLetter = addCheckBox("ChkBigLetter", QStringLiteral("大写字母"), 2460, 150);
    ChkSmallLetter = addCheckBox("ChkSmallLetter", QStringLiteral("小写字母"), 300, 540);
    ChkOther = addCheckBox("ChkOther", QStringLiteral("其它字符"), 2460, 540);

    QLabel* resultPrompt =
        addLabel(this, "lblLabel3", QStringLiteral("生成的密码："), {360, 2280, 1800, 300});
    ShowNum = addTextBox(this, "ShowNum", {360, 2610, 4680, 390});
    // Uses the same bound that PasswordLength::read enforces, so an accepted password always fits
    // the line whole.
    ShowNum->setMaxLength(maximumPasswordLength);
    resultPrompt->setBuddy(ShowNum);

    const struct {
        const char* name;
        const char* caption;
        int left;
        void (PasswordWindow::*click)();
    } buttons[] = {{"CmdCreate", "生成密码", 360, &PasswordWindow::CmdCreateClick},
                   {"ComdCopy", "复制密码", 2010, &PasswordWindow::ComdCopyClick},
                   {"CmdCancel", "退  出", 3660, &PasswordWindow::CmdCancelClick}};
    // Connects each table row's clicked signal to that row's member-function pointer; the buttons
    // differ only in their left edge.
    for (const auto& b : buttons)
        connect(addButton(this, b.name, QString::fromUtf8(b.caption), {b.left, 3270, 1380, 450}),
                &QPushButton::clicked, this, b.click);

    // Centres the window on the primary screen's available area; with no primary screen it keeps
    // its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

bool PasswordWindow::loadHandler() {
    // Digits start ticked, so the first click of 生成密码 has a non-empty pool.
    ChkNum->setCheckState(Qt::Checked);
    sets_ = CharacterSets::make();
    return true;
}

void PasswordWindow::CmdCreateClick() {
    const QString pool =
        buildPool(sets_, {ticked(ChkNum), ticked(ChkBigLetter), ticked(ChkSmallLetter), ticked(ChkOther)});
    const PasswordLength length = PasswordLength::read(Combo1->currentText());
    switch (length.problem) {
    case PasswordLength::Problem::NotWholeNumber:
        return refuse(QStringLiteral("密码位数必须是整数，请重新选择或输入！"));
    case PasswordLength::Problem::TooLong:
        return refuse(QStringLiteral("密码位数不能超过%1位，请重新输入！").arg(maximumPasswordLength));
    case PasswordLength::Problem::None:
        break;
    }
    // An empty pool is refused only for a positive length; a length of 0 or below goes on and
    // shows an empty password.
    if (length.length > 0 && pool.isEmpty())
        return refuse(QStringLiteral("请至少勾选一种包含内容！"));

    // Built whole in memory and shown once.
    RandomSource* random = form().services().os.random.get();
    // A missing random source is treated like a failed draw: no password, a stop message, and the
    // old text stays shown.
    const std::optional<QString> password =
        random ? generatePassword(pool, length.length, *random) : std::optional<QString>();
    if (!password)
        return form().services().message(this, QStringLiteral("无法读取系统的随机数，密码未能生成！"),
                                         QStringLiteral("错误"), MessageIcon::Stop);
    ShowNum->setText(*password);
}

void PasswordWindow::ComdCopyClick() {
    // Copies the shown text, even when it is empty; only a failed copy is reported.
    if (!form().services().ui.clipboard->setText(ShowNum->text()))
        form().services().message(this, QStringLiteral("复制失败！"), QStringLiteral("提示"),
                                  MessageIcon::Information);
}

void PasswordWindow::CmdCancelClick() {
    form().unload();
}

void PasswordWindow::refuse(const QString& text) {
    form().services().message(this, text, QStringLiteral("提示"), MessageIcon::Warning);
}

void PasswordWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, background_);
}
