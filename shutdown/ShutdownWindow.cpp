/*
 * Builds the scheduler window from a layout designed in twips and wires its controls to the shared
 * task. The three picture buttons run an action at once, the option buttons and lists feed a
 * start, and the run panel shows the countdown with cancel and postpone. The task's runningChanged
 * shows or hides that panel and disables what it covers, and its timeLeftChanged text goes
 * straight to Label6. The window opens compact and grows on "定时", while Timer2 refreshes the clock
 * label only while the window is visible.
 */
#include "shutdown/ShutdownWindow.h"

#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "shutdown/PostponeAmounts.h"
#include "shutdown/ShutdownArt.h"
#include "shutdown/ShutdownMessages.h"
#include "shutdown/ShutdownTask.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {
// These are designed outer sizes in twips. The compact height ends below the "定时" and "取消" row at
// 2175 twips, and the expanded one also holds the scheduling controls, which start at 2280.
constexpr int windowWidth = 4200;
constexpr int compactHeight = 2670;
constexpr int expandedHeight = 5335;
const QSize designerFrame(8, 30); // pixels: borders, and the title bar with its borders

// Gives the texts from "from" to "to", zero-padded to "digits" places. numbers(1, 59, 2) gives
// "01" to "59", and numbers(1, 24, 1) gives "1" to "24" unpadded.
QStringList numbers(int from, int to, int digits) {
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
    return items;
}

} // namespace

ShutdownWindow::ShutdownWindow(ShutdownForm& form) : FormWindow(form), form_(form), task_(form.model) {
    initShutdownArt();
    setWindowTitle(QStringLiteral("青禾多功能关机小工具"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The background is rendered once at the expanded size, so it still covers the whole client
    // area after "定时" enlarges the window.
    background_ = QIcon(QStringLiteral(":/shutdown/window-background.svg"))
                      .pixmap(twipsSize(windowWidth, expandedHeight));
    buildActionRow();
    buildSchedulingControls();
    buildRunPanel();

    Timer2 = addTimer(this, "Timer2", 1000);
    connect(Timer2, &QTimer::timeout, this, &ShutdownWindow::Timer2Timer);
    connect(&task_, &ShutdownTask::runningChanged, this, &ShutdownWindow::showRunPanel);
    connect(&task_, &ShutdownTask::timeLeftChanged, Label6, &QLabel::setText);
    setOuterSize(windowWidth, expandedHeight);
}

void ShutdownWindow::buildActionRow() {
    struct Action {
        const char* picture;
        const char* resource;
        const char* tip;
        int left;
        const char* label;
        const char* caption;
        int labelLeft;
        void (ShutdownWindow::*click)();
    };
    // Each row holds an action's picture name, resource, tooltip and left edge, then its caption
    // label's name, text and left edge, and finally its click handler. All pictures share one top,
    // and all captions share another.
    const Action actions[] = {
        {"Image1", "action-shutdown", "关机", 240, "Label1", "直接关机", 360, &ShutdownWindow::Image1Click},
        {"Image2", "action-restart", "重启", 1560, "Label2", "直接重启", 1560, &ShutdownWindow::Image2Click},
        {"Image3", "action-logoff", "注销", 2880, "Label5", "直接注销", 3000, &ShutdownWindow::Image3Click},
    };
    for (const Action& a : actions) {
        PictureBox* picture = addPicture(this, a.picture, QStringLiteral(":/shutdown/%1.svg").arg(a.resource),
                                         QString::fromUtf8(a.tip), {a.left, 240, 975, 975});
        picture->setKind(PictureBox::Kind::Button);
        connect(picture, &PictureBox::clicked, this, a.click);
        QLabel* caption = addLabel(this, a.label, QString::fromUtf8(a.caption), {a.labelLeft, 1320, 0, 0});
        picture->setAccessibleName(caption->text()); // "直接关机": it acts at once
    }
    Command4 = addButton(this, "Command4", QStringLiteral("定时"), {480, 1800, 1095, 375});
    // The window opens with the keyboard on "定时", never on an action that would run at a key press.
    Command4->setFocus();
    connect(Command4, &QPushButton::clicked, this, &ShutdownWindow::Command4Click);
    Command3 = addButton(this, "Command3", QStringLiteral("取消"), {2520, 1800, 1095, 375});
    connect(Command3, &QPushButton::clicked, this, &ShutdownWindow::Command3Click);
    // These controls stay disabled while the run panel is up, so "定时" and "取消" cannot be pressed
    // under it.
    coveredByRunPanel_ << Command4 << Command3;
}

void ShutdownWindow::buildSchedulingControls() {
    auto* frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twipsRect(360, 2280, 3495, 375));
    Option3 = addOptionButton(frame1, "Option3", QStringLiteral("关机"), {0, 0, 1095, 375});
    Option4 = addOptionButton(frame1, "Option4", QStringLiteral("重启"), {1200, 0, 1095, 375});
    Option5 = addOptionButton(frame1, "Option5", QStringLiteral("注销"), {2400, 0, 1095, 375});
    // The task runs the action chosen here; the designer's choice reaches it as the user's would.
    const std::pair<QRadioButton*, ShutdownAction> actions[] = {{Option3, ShutdownAction::Shutdown},
                                                                {Option4, ShutdownAction::Restart},
                                                                {Option5, ShutdownAction::LogOff}};
    for (const auto& [option, action] : actions)
        connect(option, &QRadioButton::toggled, this, [this, action = action](bool chosen) {
            if (chosen)
                task_.setAction(action);
        });
    Option3->setChecked(true);

    Option2 = addOptionButton(this, "Option2", QStringLiteral("指定时间执行"), {360, 2880, 1695, 375});
    Option1 = addOptionButton(this, "Option1", QStringLiteral("倒计时执行"), {2160, 2880, 1695, 375});
    // Option2 is checked before Option1Click and Option2Click are connected, so the first unit
    // label's starting "点" comes from the units table and not from a handler.
    Option2->setChecked(true);
    // Explicit groups: automatic exclusivity would also reach into Frame1's options.
    for (const auto& group : {std::initializer_list<QRadioButton*>{Option3, Option4, Option5},
                              std::initializer_list<QRadioButton*>{Option2, Option1}}) {
        auto* buttons = new QButtonGroup(this);
        for (QRadioButton* option : group)
            buttons->addButton(option);
    }
    connect(Option1, &QRadioButton::toggled, this, &ShutdownWindow::Option1Click);
    connect(Option2, &QRadioButton::toggled, this, &ShutdownWindow::Option2Click);

    Label8 = addLabel(this, "Label8", QStringLiteral("当前时间：00:00:00"), {840, 3360, 2415, 375});

    // The hours list holds "1" to "24" unpadded, and the minutes and seconds lists hold "01" to
    // "59". The task receives these texts exactly as the lists show them.
    Combo1 = addList(this, "Combo1", numbers(1, 24, 1), 0, 3720, 855);
    Combo2 = addList(this, "Combo2", numbers(1, 59, 2), 1440, 3720, 855);
    Combo3 = addList(this, "Combo3", numbers(1, 59, 2), 2880, 3720, 855);
    const struct {
        const char* caption;
        int left;
        QComboBox* list;
    } units[] = {{"点", 960, Combo1}, {"分钟", 2400, Combo2}, {"秒", 3840, Combo3}};
    // The labels get object names in array style, Label3(0) to Label3(2). Only Label3[0] ever
    // changes its text, switching between "点" and "小时" with the mode.
    for (int i = 0; i < 3; ++i) {
        Label3[i] = addLabel(this, nullptr, QString::fromUtf8(units[i].caption), {units[i].left, 3840, 0, 0});
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[i]->setMinimumWidth(px(480)); // room for "小时"
        // Assistive tools name a list by the label that points to it ("分钟"), whatever it shows.
        Label3[i]->setBuddy(units[i].list);
    }

    Check3 = addCheckBox(this, "Check3", QStringLiteral("开启提醒"), {360, 4320, 1335, 300});
    Check3->setToolTip(QStringLiteral("开启提醒后，还有5分钟执行操作时将弹窗提醒您！"));
    connect(Check3, &QCheckBox::toggled, &task_, &ShutdownTask::setReminderOn);
    // The check box is unchecked until this line, so setting it emits toggled, and the task
    // receives the state the same way a user's click would deliver it.
    Check3->setChecked(true);

    Command1 = addButton(this, "Command1", QStringLiteral("执行"), {2400, 4320, 975, 375});
    connect(Command1, &QPushButton::clicked, this, &ShutdownWindow::Command1Click);
    coveredByRunPanel_ << frame1 << Option2 << Option1 << Label8 << Combo1 << Combo2 << Combo3 << Label3[0]
                       << Label3[1] << Label3[2] << Check3 << Command1;
}

void ShutdownWindow::buildRunPanel() {
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The panel is created at a left of 4440 twips, past the 4200-twip window width, and hidden.
    // showRunPanel later moves it to the left edge at 1680 twips down, and its 3615-twip height
    // then ends at 5295, inside the expanded 5335.
    Frame2->setGeometry(twipsRect(4440, 1200, 4575, 3615));
    // Opaque, so the scheduling controls it covers do not show through.
    Frame2->setAttribute(Qt::WA_StyledBackground, true);
    Frame2->setStyleSheet(
        QStringLiteral("QFrame#Frame2 { background: #eaf6f0; border-top: 1px solid #b8dcc9; }"));
    Frame2->hide();

    addLabel(Frame2, "Label4", QStringLiteral("还有"), {360, 240, 1695, 375});
    Label6 = addLabel(Frame2, "Label6", QStringLiteral("00:00:00"), {600, 600, 3135, 615});
    Label6->setStyleSheet(QStringLiteral("color: #c0392b; font-size: 15pt; font-weight: bold;"));
    addLabel(Frame2, "Label7", QStringLiteral("执行操作"), {840, 1080, 2775, 375});
    Command5 = addButton(Frame2, "Command5", QStringLiteral("取消"), {2640, 1680, 1095, 375});
    Command5->setToolTip(QStringLiteral("单击取消定时关机"));
    connect(Command5, &QPushButton::clicked, this, &ShutdownWindow::Command5Click);
    QLabel* postponeLabel = addLabel(Frame2, "Label9", QStringLiteral("延时："), {240, 2280, 0, 0});
    Combo5 = addList(Frame2, "Combo5", postponeCaptions(), 960, 2280, 1455);
    postponeLabel->setBuddy(Combo5);
    Command2 = addButton(Frame2, "Command2", QStringLiteral("推迟"), {2640, 2280, 1095, 375});
    connect(Command2, &QPushButton::clicked, this, &ShutdownWindow::Command2Click);
}

bool ShutdownWindow::loadHandler() {
    // Centring uses the designed outer size, frame included, on the primary screen's available
    // area. With no primary screen, the window stays wherever the system puts it.
    setOuterSize(windowWidth, compactHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(), twipsSize(windowWidth, compactHeight));
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
    // Starting Timer2 here lets the clock label tick from the first showing. showEvent restarts it
    // only after hideEvent has stopped it.
    Timer2->start();
    return true;
}

// The designed sizes are outer sizes that include a title bar and borders; the window keeps the client
// area they leave, so the same rows show whatever frame the window manager draws around it.
void ShutdownWindow::setOuterSize(int widthTwips, int heightTwips) {
    // For example, a designed 4200 × 2670 twips is converted to pixels and then shrunk by 8 × 30
    // pixels. setFixedSize also keeps the user from resizing the window.
    setFixedSize(twipsSize(widthTwips, heightTwips) - designerFrame);
}

void ShutdownWindow::Command4Click() {
    // Command4 goes away, so the window cannot be expanded twice, while "取消" stays to close it.
    setOuterSize(windowWidth, expandedHeight);
    Command4->hide();
}

void ShutdownWindow::Command3Click() {
    close();
}

bool ShutdownWindow::queryUnload() {
    // A running task keeps the window open: the user is told to cancel first, and returning false
    // keeps the window.
    if (task_.isRunning()) {
        showMessage(shutdown_messages::taskRunning());
        return false;
    }
    return true;
}

void ShutdownWindow::unloadHandler() {
    // The reminder popup goes when the window unloads, even though the task itself lives on.
    task_.withdrawReminder();
}

void ShutdownWindow::Image1Click() {
    // The picture buttons run their action at once with no confirmation. runNow ignores them while
    // an earlier command is still being watched.
    task_.runNow(ShutdownAction::Shutdown);
}
void ShutdownWindow::Image2Click() {
    task_.runNow(ShutdownAction::Restart);
}
void ShutdownWindow::Image3Click() {
    task_.runNow(ShutdownAction::LogOff);
}

// toggled also reaches this handler for the option that loses its check, hence the isChecked test.
// In countdown mode the first list counts hours.
void ShutdownWindow::Option1Click() {
    if (Option1->isChecked())
        Label3[0]->setText(QStringLiteral("小时"));
}

void ShutdownWindow::Option2Click() {
    if (Option2->isChecked())
        Label3[0]->setText(QStringLiteral("点"));
}

// While a task runs the panel covers the scheduling controls, and they are disabled too, so neither the
// keyboard nor assistive tools reach them under it.
void ShutdownWindow::showRunPanel(bool shown) {
    if (shown) {
        // The panel moves to 1680 twips down, just below the action row, over the scheduling
        // controls. raise keeps it on top of them.
        Frame2->move(0, px(1680));
        Frame2->show();
        Frame2->raise();
    } else {
        Frame2->hide();
    }
    for (QWidget* control : coveredByRunPanel_)
        control->setEnabled(!shown);
}

void ShutdownWindow::Command5Click() {
    task_.cancel();
}

void ShutdownWindow::Command1Click() {
    // Anything other than Option1 counts as a clock-time start. The list texts go to the task
    // unconverted, and the task judges them.
    const ScheduleMode mode = Option1->isChecked() ? ScheduleMode::Countdown : ScheduleMode::ClockTime;
    if (const std::optional<BoxMessage> refused =
            task_.start(Combo1->currentText(), Combo2->currentText(), Combo3->currentText(), mode))
        showMessage(*refused);
}

void ShutdownWindow::Command2Click() {
    if (const std::optional<BoxMessage> message =
            task_.postpone(Combo5->currentText(), ShutdownTask::PostponedFrom::Scheduler))
        showMessage(*message);
}

void ShutdownWindow::Timer2Timer() {
    // clockHasTicked_ records that the label has shown a real time at least once.
    Label8->setText(task_.clockTick());
    clockHasTicked_ = true;
}

void ShutdownWindow::showMessage(const BoxMessage& message) {
    form_.services().message(this, message);
}

void ShutdownWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe3, 0xf2, 0xeb));
    painter.drawPixmap(0, 0, background_);
}

// The clock runs only while it can be seen; the countdown runs whatever the window does.
void ShutdownWindow::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    if (!Timer2->isActive()) {
        // On a reshow the label is refreshed at once, so it does not keep the time from when it
        // was hidden for up to a second. Before the first tick it keeps its placeholder.
        if (clockHasTicked_)
            Timer2Timer();
        Timer2->start();
    }
}

void ShutdownWindow::hideEvent(QHideEvent* event) {
    FormWindow::hideEvent(event);
    Timer2->stop();
}
