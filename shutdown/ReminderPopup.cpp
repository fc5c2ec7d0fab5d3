#include "shutdown/ReminderPopup.h"

#include "forms/FormRegistry.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "shutdown/PostponeAmounts.h"
#include "shutdown/ReminderNotice.h"
#include "shutdown/ShutdownArt.h"
#include "shutdown/ShutdownForms.h"
#include "shutdown/ShutdownTask.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int popupWidth = 5175;
constexpr int popupHeight = 3135;
const QString closeNormal = QStringLiteral(":/shutdown/close-normal.svg");
const QString closeHighlighted = QStringLiteral(":/shutdown/close-highlighted.svg");
} // namespace

ReminderPopup::ReminderPopup(ReminderForm& form) : FormWindow(form), form_(form) {
    initShutdownArt();
    setWindowTitle(QStringLiteral("消息"));
    // Above every window, no frame, no taskbar entry, and showing it leaves the keyboard where it was.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setOutOfTaskbar();
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(0, 0, popupWidth, popupHeight));

    Image1 = addPicture(Frame1, "Image1", QStringLiteral(":/shutdown/popup-background.svg"), QString(),
                        {0, 0, popupWidth, popupHeight});
    Image1->setCursor(Qt::ArrowCursor);
    Image1->setAccessibleName(QStringLiteral("提示背景"));
    connect(Image1, &PictureBox::mouseMoved, this, &ReminderPopup::Image1MouseMove);

    QLabel* title = addLabel(Frame1, "Label3", reminderTitle(), {240, 120, 3375, 375});
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    Image2 = addPicture(Frame1, "Image2", closeNormal, QStringLiteral("关闭"), {4440, 120, 435, 345});
    Image2->setKind(PictureBox::Kind::Button);
    connect(Image2, &PictureBox::clicked, this, &ReminderPopup::Image2Click);
    connect(Image2, &PictureBox::mouseMoved, this, &ReminderPopup::Image2MouseMove);
    Image2->installEventFilter(this);

    Label2 = new ClickableLabel(QStringLiteral("消息加载中"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(360, 720, 4455, 855));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    Label2->setToolTip(QStringLiteral("点击打开关机工具主界面"));
    Label2->setCursor(Qt::PointingHandCursor);
    connect(Label2, &ClickableLabel::clicked, this, &ReminderPopup::Label2Click);

    QLabel* postponeLabel = addLabel(Frame1, "Label4", QStringLiteral("延时："), {840, 1800, 735, 495});
    Combo5 = addList(Frame1, "Combo5", postponeCaptions(), 1680, 1800, 1455);
    postponeLabel->setBuddy(Combo5); // names the list for assistive tools
    // Activated, the popup puts the keyboard on the amounts, not on its close glyph.
    Combo5->setFocus();
    Command2 = addButton(Frame1, "Command2", QStringLiteral("推迟"), {3360, 1800, 1215, 375});
    connect(Command2, &QPushButton::clicked, this, &ReminderPopup::Command2Click);
    Command1 = addButton(Frame1, "Command1", QStringLiteral("我知道了"), {3360, 2280, 1215, 375});
    connect(Command1, &QPushButton::clicked, this, &ReminderPopup::Command1Click);

    // Sources of the close button's two looks, outside the visible area.
    Image3 = addPicture(this, "Image3", closeHighlighted, QString(), {5520, 1680, 435, 345});
    Image4 = addPicture(this, "Image4", closeNormal, QString(), {5640, 960, 435, 345});

    Timer1 = addTimer(this, "Timer1", 10);
    connect(Timer1, &QTimer::timeout, this, &ReminderPopup::Timer1Timer);
    Timer2 = addTimer(this, "Timer2", 10);
    connect(Timer2, &QTimer::timeout, this, &ReminderPopup::Timer2Timer);

    connect(&form.model, &ShutdownTask::reminderTextChanged, this, &ReminderPopup::setMessage);
    connect(&form.model, &ShutdownTask::reminderAnswered, this, &ReminderPopup::leave);
}

ReminderPopup::~ReminderPopup() = default;

bool ReminderPopup::loadHandler() {
    Image1->resize(Frame1->size());
    resize(Frame1->size());
    const OsServices& os = form_.services().os;
    placesItself_ = windowsMayPlaceThemselves(os.session ? os.session->kind() : SessionKind::Other);
    if (placesItself_) {
        const QSize size = sizeTwips();
        moveTo(popupLoadRect(currentScreen(), size.width(), size.height()));
        Timer1->start();
    } else {
        restWithNotice();
    }
    return true;
}

// The compositor or window manager places the popup (the resting place is honoured only on some desktops),
// and the desktop's notification makes sure the reminder is seen.
void ReminderPopup::restWithNotice() {
    placesItself_ = false;
    Timer1->stop();
    const QSize size = sizeTwips();
    moveTo(popupRestRect(currentScreen(), size.width(), size.height()));
    const OsServices& os = form_.services().os;
    if (!os.desktopNotifier || notice_)
        return;
    notice_ = std::make_unique<ReminderNotice>(os.desktopNotifier, QGuiApplication::desktopFileName(),
                                               [this](const ReminderAnswer& a) { answer(a); });
    if (hasMessage_)
        notice_->say(Label2->text());
}

// The widget itself goes later: until then it no longer answers the task, which may already have a new popup.
void ReminderPopup::unloadHandler() {
    notice_.reset();
    disconnect(&form_.model, nullptr, this, nullptr);
}

void ReminderPopup::setMessage(const QString& text) {
    Label2->setText(text);
    hasMessage_ = true;
    if (notice_)
        notice_->say(text);
}

void ReminderPopup::leave() {
    if (placesItself_)
        Timer2->start();
    else
        form_.unload();
}

// A choice in the notification does what the matching control of the popup does.
void ReminderPopup::answer(const ReminderAnswer& answer) {
    switch (answer.kind) {
    case ReminderAnswer::Kind::OpenScheduler:
        Label2Click();
        break;
    case ReminderAnswer::Kind::Postpone:
        Combo5->setCurrentIndex(Combo5->findText(answer.postponeAmount));
        Command2Click();
        break;
    case ReminderAnswer::Kind::Dismiss:
        Command1Click();
        break;
    case ReminderAnswer::Kind::None:
        break;
    }
}

// The primary screen, whose work area holds the taskbar; re-read on every step as the taskbar may move.
SlideScreen ReminderPopup::currentScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    screenAt_ = screen->geometry().topLeft();
    return slideScreen(screen->geometry(), screen->availableGeometry());
}

QSize ReminderPopup::sizeTwips() const {
    return Frame1->size() * twipsPerPixel;
}

void ReminderPopup::moveTo(const QRect& placeTwips) {
    place_ = placeTwips;
    const QPoint at = screenAt_ + twipsPoint(place_.left(), place_.top());
    asked_.add(at);
    setGeometry(QRect(at, twipsSize(place_.width(), place_.height())));
}

// While it slides, the window system tells where the popup really is, often only once (a compositor that
// centres X windows reports it when it maps the popup, and then ignores the moves it is asked for):
// remembered for the next step.
void ReminderPopup::moveEvent(QMoveEvent* event) {
    if (Timer1->isActive() && !asked_.holds(event->pos()))
        misplaced_ = true;
    FormWindow::moveEvent(event);
}

void ReminderPopup::Timer1Timer() {
    // Each step first looks where the last ones went: a popup the window system put elsewhere would not be
    // seen sliding.
    if (misplaced_ || !asked_.holds(geometry().topLeft())) {
        if (Timer2->isActive())
            form_.unload(); // already dismissed
        else
            restWithNotice();
        return;
    }
    QRect place = place_;
    if (slideInStep(currentScreen(), place))
        Timer1->stop();
    moveTo(place);
}

void ReminderPopup::Timer2Timer() {
    QRect place = place_;
    const bool gone = slideOutStep(currentScreen(), place);
    moveTo(place);
    if (gone) {
        Timer2->stop();
        form_.unload();
    }
}

void ReminderPopup::Command1Click() {
    leave();
}
void ReminderPopup::Image2Click() {
    leave();
}

void ReminderPopup::showClosePicture(PictureBox* source) {
    Image2->setPixmap(source->pixmap());
}
void ReminderPopup::Image1MouseMove() {
    showClosePicture(Image4);
}
void ReminderPopup::Image2MouseMove() {
    showClosePicture(Image3);
}
void ReminderPopup::Image2MouseDown() {
    showClosePicture(Image3);
}
void ReminderPopup::Image2MouseUp() {
    showClosePicture(Image4);
}

bool ReminderPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image2 && event->type() == QEvent::MouseButtonPress)
        Image2MouseDown();
    else if (watched == Image2 && event->type() == QEvent::MouseButtonRelease)
        Image2MouseUp();
    return FormWindow::eventFilter(watched, event);
}

void ReminderPopup::Label2Click() {
    form_.registry().showModeless(FormNames::shutdown);
}

void ReminderPopup::Command2Click() {
    if (const std::optional<BoxMessage> message =
            form_.model.postpone(Combo5->currentText(), ShutdownTask::PostponedFrom::Reminder))
        form_.services().message(this, *message);
}
