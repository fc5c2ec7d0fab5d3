#include "utilities/magnifier/MagnifierWindow.h"

#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "utilities/magnifier/CaptureMessage.h"
#include "utilities/magnifier/CheckerBrush.h"
#include "utilities/magnifier/DrawnView.h"
#include "utilities/magnifier/ZoomArithmetic.h"
#include "utilities/magnifier/ZoomDrawing.h"
#include "utilities/magnifier/ZoomView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

static void initMagnifierResources() {
    Q_INIT_RESOURCE(magnifier);
}

namespace {
constexpr int toggleSize = 24;
constexpr int zoomBarHeight = 24;
constexpr int zoomTextWidth = 60;
constexpr int minimumOuterTwips = 1680;
const QString designerCaption = QStringLiteral("青禾屏幕放大镜");
const QString onTopTip = QStringLiteral("置顶");
const QString onTopRefusedTip =
    QStringLiteral("此桌面不让程序自行置顶：请用桌面的窗口菜单置顶（GNOME：Alt+空格，KDE：Alt+F3）");
} // namespace

MagnifierWindow::MagnifierWindow(MagnifierForm& form) : FormWindow(form), form_(form), state_(form.state) {
    initMagnifierResources();
    setWindowTitle(designerCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(twipsSize(6255, 4485));

    chkGrid = addToggle("chkGrid", QStringLiteral("显示网格"), QStringLiteral(":/magnifier/art/grid.svg"));
    connect(chkGrid, &QToolButton::clicked, this, &MagnifierWindow::chkGridClick);
    chkOnTop = addToggle("chkOnTop", onTopTip, QStringLiteral(":/magnifier/art/ontop.svg"));
    connect(chkOnTop, &QToolButton::clicked, this, &MagnifierWindow::chkOnTopClick);

    hsbZoom = new QScrollBar(Qt::Horizontal, this);
    hsbZoom->setObjectName(QStringLiteral("hsbZoom"));
    hsbZoom->setAccessibleName(QStringLiteral("放大率"));
    hsbZoom->setRange(minimumZoomPercent, maximumZoomPercent);
    hsbZoom->setSingleStep(1);
    hsbZoom->setPageStep(500);
    hsbZoom->setFixedHeight(zoomBarHeight);
    connect(hsbZoom, &QScrollBar::valueChanged, this, &MagnifierWindow::hsbZoomChange);

    txtZoom = new QLineEdit(QStringLiteral("1000%"), this);
    txtZoom->setObjectName(QStringLiteral("txtZoom"));
    txtZoom->setToolTip(QStringLiteral("放大率"));
    txtZoom->setAccessibleName(QStringLiteral("放大率"));
    txtZoom->setAlignment(Qt::AlignCenter);
    txtZoom->setFixedSize(zoomTextWidth, zoomBarHeight + 2);
    // Every character goes through the key filter; an input method would bypass it.
    txtZoom->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtZoom->installEventFilter(this);

    picZoom = new ZoomView(this);
    picZoom->setObjectName(QStringLiteral("picZoom"));
    picZoom->setAccessibleName(QStringLiteral("放大视图"));

    PicTemp = new QWidget(this);
    PicTemp->setObjectName(QStringLiteral("PicTemp"));
    PicTemp->hide();

    tmrZoom = new QTimer(this);
    tmrZoom->setObjectName(QStringLiteral("tmrZoom"));
    tmrZoom->setInterval(100);
    connect(tmrZoom, &QTimer::timeout, this, &MagnifierWindow::tmrZoomTimer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &MagnifierWindow::Timer1Timer);

    layoutControls();
}

QToolButton* MagnifierWindow::addToggle(const char* name, const QString& tip, const QString& icon) {
    auto* toggle = new QToolButton(this);
    toggle->setObjectName(QString::fromLatin1(name));
    toggle->setCheckable(true);
    toggle->setToolTip(tip);
    toggle->setAccessibleName(tip);
    toggle->setIcon(QIcon(icon));
    toggle->setIconSize(QSize(toggleSize - 6, toggleSize - 6));
    toggle->setFixedSize(toggleSize, toggleSize);
    toggle->setFocusPolicy(Qt::TabFocus);
    // Drawn as a picture that looks pressed while it is ticked.
    toggle->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid transparent; border-radius: 3px; }"
                                         "QToolButton:hover { border-color: #9cc9b3; }"
                                         "QToolButton:checked { background: #cfe9da; border-color: #2e7d60; }"
                                         "QToolButton:focus { border: 2px solid #123b29; }"));
    return toggle;
}

bool MagnifierWindow::loadHandler() {
    InitView();
    return true;
}

void MagnifierWindow::InitView() {
    hsbZoom->setValue(200);
    // A native Wayland window cannot ask to stay on top: only the desktop's window menu can put it there. The
    // toggle then says so instead of showing a state it cannot give.
    const std::shared_ptr<SessionInfo>& session = form_.services().os.session;
    const bool desktopDecides = session && session->kind() == SessionKind::Wayland;
    chkOnTop->setEnabled(!desktopDecides);
    chkOnTop->setToolTip(desktopDecides ? onTopRefusedTip : onTopTip);
    chkOnTop->setAccessibleDescription(desktopDecides ? onTopRefusedTip : QString());
    chkOnTop->setChecked(!desktopDecides);
    chkOnTopClick();
}

// Capture and zoom

void MagnifierWindow::tmrZoomTimer() {
    ScreenCapture* capture = form_.services().os.screenCapture.get();
    if (showCaptureMessage(capture))
        return;
    QPoint cursor;
    if (!capture || !capture->cursorPosition(cursor.rx(), cursor.ry()))
        return;
    // Minimised, only the caption goes on.
    if (!isMinimized() && zoomTickRedraws(state_, cursor, tmrZoom->interval()))
        MagnifyAt(cursor);
    // A warp sends no news: this tick is the one that sees it. The capture may also have read motion.
    if (captionResting() && (captionShownFor_ != cursor || !capture->pointerSettled()))
        wakeCaption();
}

void MagnifierWindow::MagnifyAt(QPoint cursor) {
    // Screen and view both in device pixels: the cursor and the capture come in the screen's own pixels.
    picZoom->fitImage();
    const QSize view = picZoom->image().size();
    const ZoomPass pass = zoomPassFor(cursor, view, state_.zoomFactor);
    if (PicTemp->size() != pass.sourceSize)
        PicTemp->setGeometry(QRect(QPoint(0, 0), pass.sourceSize));
    ScreenCapture* capture = form_.services().os.screenCapture.get();
    const QColor background = picZoom->palette().color(QPalette::Window);
    const DrawnView next{view,
                         pass.destinationSize,
                         state_.zoomFactor,
                         chkGrid->isChecked(),
                         background.rgb(),
                         capture && !pass.sourceSize.isEmpty() &&
                             capture->capture(pass.sourceOrigin.x(), pass.sourceOrigin.y(),
                                              pass.sourceSize.width(), pass.sourceSize.height(),
                                              nextCapture_)};
    if (shownView_ && drawsTheSame(*shownView_, shownCapture_, next, nextCapture_))
        return;
    std::swap(shownCapture_, nextCapture_);
    shownView_ = next;
    if (!next.captured)
        shownCapture_.width = shownCapture_.height = 0;
    drawZoomedCapture(picZoom->image(), shownCapture_, pass.destinationSize, background);
    if (chkGrid->isChecked())
        DrawGrid();
    picZoom->update();
}

bool MagnifierWindow::showCaptureMessage(ScreenCapture* capture) {
    const QString message = capture ? captureStateMessage(capture->state()) : QString();
    if (message.isEmpty()) {
        if (!shownMessage_.isEmpty()) {
            // The line goes with the state it told of, even before the pointer is known and the screen drawn.
            shownMessage_.clear();
            picZoom->setAccessibleDescription({});
            picZoom->image().fill(picZoom->palette().color(QPalette::Window));
            picZoom->update();
        }
        return false;
    }
    picZoom->fitImage();
    if (message == shownMessage_ && messageViewSize_ == picZoom->image().size())
        return true;
    shownMessage_ = message;
    messageViewSize_ = picZoom->image().size();
    drawCaptureMessage(picZoom->image(), message, picZoom->palette().color(QPalette::Window),
                       picZoom->palette().color(QPalette::WindowText), picZoom->font(),
                       picZoom->devicePixelRatioF());
    picZoom->setAccessibleDescription(message);
    picZoom->update();
    // Once the screen can be read, the next tick draws it whatever the cursor does.
    shownView_.reset();
    forceRedraw(state_);
    return true;
}

void MagnifierWindow::DrawGrid() {
    if (state_.zoomFactor < gridFromZoom)
        return;
    const QBrush brush =
        CreateCheckerBrush(designerRgb(128, 128, 128), designerRgb(192, 192, 192), palette());
    drawGridLines(picZoom->image(), state_.zoomFactor, brush);
}

// Zoom controls

void MagnifierWindow::hsbZoomChange() {
    txtZoom->setText(zoomPercentText(hsbZoom->value() / 100.0f));
    state_.zoomFactor = hsbZoom->value() / 100.0f;
    // At load the window is not shown yet: the view then gets the focus when it is.
    if (picZoom->isVisible() || !isVisible())
        picZoom->setFocus();
    forceRedraw(state_);
}

void MagnifierWindow::txtZoomGotFocus() {
    txtZoom->setText(QString::number(leadingNumber(txtZoom->text()), 'g', 15));
    txtZoom->selectAll();
    // A click that gives the focus places the text cursor afterwards; select again once it has.
    QTimer::singleShot(0, txtZoom, [box = txtZoom] {
        if (box->hasFocus())
            box->selectAll();
    });
}

void MagnifierWindow::txtZoomLostFocus() {
    // Applying moves the focus to the view, which would apply the same text a second time.
    if (applyingZoomText_)
        return;
    const QScopedValueRollback applying(applyingZoomText_, true);
    state_.zoomFactor = ClampZoom(float(leadingNumber(txtZoom->text()) / 100));
    hsbZoom->setValue(roundHalfEven(state_.zoomFactor * 100.0));
    txtZoom->setText(zoomPercentText(state_.zoomFactor));
}

bool MagnifierWindow::txtZoomKeyPress(QKeyEvent* event) {
    switch (classifyZoomKey(event->key(), event->text())) {
    case ZoomKey::Accept:
        return false;
    case ZoomKey::Apply:
        // As if the focus left the box and came back: the value is applied and selected for typing over.
        txtZoomLostFocus();
        txtZoom->setFocus();
        txtZoomGotFocus();
        return true;
    case ZoomKey::Refuse:
        QApplication::beep();
        return true;
    }
    return false;
}

bool MagnifierWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtZoom)
        return FormWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return txtZoomKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Switching to another application or opening a context menu keeps the focus where it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusIn)
            txtZoomGotFocus();
        else
            txtZoomLostFocus();
        break;
    }
    default:
        break;
    }
    return FormWindow::eventFilter(watched, event);
}

// Toggles

void MagnifierWindow::chkGridClick() {
    forceRedraw(state_);
    if (picZoom->isVisible())
        picZoom->setFocus();
}

void MagnifierWindow::chkOnTopClick() {
    setStaysOnTop(chkOnTop->isChecked());
    if (picZoom->isVisible())
        picZoom->setFocus();
}

void MagnifierWindow::setStaysOnTop(bool onTop) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == windowFlags())
        return;
    QWindow* handle = windowHandle();
    if (!handle) {
        setWindowFlags(flags);
        return;
    }
    // Told to the existing window directly: going through setWindowFlags would hide the window and show
    // it again, activated.
    overrideWindowFlags(flags);
    handle->setFlags(flags);
}

// Caption

void MagnifierWindow::Timer1Timer() {
    ScreenCapture* capture = form_.services().os.screenCapture.get();
    // A pointer the capture cannot tell is not shown as the last one it told.
    if (capture && capture->state() != CaptureState::Ready) {
        captionShownFor_.reset();
        if (windowTitle() != designerCaption)
            setWindowTitle(designerCaption);
        return;
    }
    QPoint cursor;
    if (capture && capture->cursorPosition(cursor.rx(), cursor.ry()))
        state_.captionCursor = cursor;
    // Written only when it changes: each write sets window properties at the server.
    if (captionShownFor_ == state_.captionCursor) {
        restCaptionIfStill();
        return;
    }
    captionShownFor_ = state_.captionCursor;
    setWindowTitle(captionText(state_.captionCursor));
}

// A still pointer would wake the process 100 times a second for nothing. Where the capture service tells
// of pointer motion, the caption timer waits for it instead; the zoom timer still sees warps.
void MagnifierWindow::restCaptionIfStill() {
    ScreenCapture* capture = form_.services().os.screenCapture.get();
    if (!capture || !Timer1->isActive())
        return;
    const int descriptor = capture->pointerEventDescriptor();
    if (descriptor < 0 || !capture->pointerSettled())
        return;
    if (!pointerNews_ || pointerNews_->socket() != descriptor) {
        delete pointerNews_;
        pointerNews_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        // The news is read and shown at once rather than a tick later.
        connect(pointerNews_, &QSocketNotifier::activated, this, [this] {
            wakeCaption();
            Timer1Timer();
        });
    }
    Timer1->stop();
    pointerNews_->setEnabled(true);
}

bool MagnifierWindow::captionResting() const {
    return pointerNews_ && pointerNews_->isEnabled();
}

void MagnifierWindow::wakeCaption() {
    // Reading what arrived is the caption tick's job; until it runs, the news would wake us again.
    if (pointerNews_)
        pointerNews_->setEnabled(false);
    if (!Timer1->isActive())
        Timer1->start();
}

// Window

void MagnifierWindow::resizeEvent(QResizeEvent*) {
    if (isMinimized())
        return;
    const QSize frame = frameGeometry().size() - size();
    const int minimum = px(minimumOuterTwips);
    if (frameGeometry().width() < minimum) {
        resize(minimum - frame.width(), height());
        return;
    }
    if (frameGeometry().height() < minimum) {
        resize(width(), minimum - frame.height());
        return;
    }
    layoutControls();
}

void MagnifierWindow::layoutControls() {
    const int clientWidth = width(), clientHeight = height();
    chkGrid->move(0, 0);
    chkOnTop->move(chkGrid->width(), 0);
    hsbZoom->setGeometry(chkGrid->width() + chkOnTop->width(), 0,
                         std::max(0, clientWidth - txtZoom->width() - chkGrid->width() - chkOnTop->width()),
                         hsbZoom->height());
    txtZoom->move(clientWidth - txtZoom->width(), -1);
    picZoom->setGeometry(0, hsbZoom->height(), clientWidth, std::max(0, clientHeight - hsbZoom->height()));
}

void MagnifierWindow::watchPointer(bool watch) {
    ScreenCapture* capture = form_.services().os.screenCapture.get();
    if (!capture)
        return;
    if (watch)
        capture->setParentWindow(winId());
    capture->watchPointer(watch);
}

void MagnifierWindow::unloadHandler() {
    if (ScreenCapture* capture = form_.services().os.screenCapture.get())
        capture->release();
}

void MagnifierWindow::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    watchPointer(true);
    if (!tmrZoom->isActive())
        tmrZoom->start();
    wakeCaption();
}

void MagnifierWindow::hideEvent(QHideEvent* event) {
    FormWindow::hideEvent(event);
    // Minimising hides the window spontaneously: the caption keeps ticking then.
    if (event->spontaneous())
        return;
    tmrZoom->stop();
    Timer1->stop();
    if (pointerNews_)
        pointerNews_->setEnabled(false);
    watchPointer(false);
}
