#include "app/MainWindow.h"

#include "app/ProgramModels.h"
#include "app/Skin.h"
#include "app/WholePicture.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LineControl.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/Silently.h"
#include "platform/ui/SystemMove.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {
const QColor white(255, 255, 255);
const QColor skyBlue(0, 179, 255);
const QColor red(255, 0, 0);

// A field outside the visible area that holds state as text: only the program writes it.
QLineEdit* addHiddenStateField(QWidget* parent, const char* name, const QString& text, int top) {
    QLineEdit* field = addTextBox(parent, name, {9840, top, 1215, 285});
    field->setText(text);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}
} // namespace

std::unique_ptr<Form> makeMainForm(Services& services, FormRegistry& registry, ProgramModels& models) {
    return std::make_unique<MainForm>(FormNames::mainWindow, services, registry, models);
}

// Resources compiled into a static library must be registered by hand.
static void initArtResources() {
    Q_INIT_RESOURCE(art);
}

MainWindow::MainWindow(MainForm& form)
    : FormWindow(form), form_(form), drag_(QApplication::startDragDistance()) {
    initArtResources();
    setWindowTitle(appTitle());
    setWindowIcon(QIcon(QStringLiteral(":/art/app-icon.svg")));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    // Designer size: wider than the run-time size, so the auxiliary fields on the right stay out of sight.
    resize(twipsSize(14400, 7620));

    buildGuides();
    buildTitleStrip();
    buildTabStrip();
    buildMainPage(); // the other pages once the window has been drawn: see buildRemainingPages
    buildStatusStrip();
    // The window opens with the keyboard on the report, not on the minimise glyph that Tab reaches first.
    List1->setFocus();

    Text1 = addHiddenStateField(this, "Text1", QStringLiteral("1960"), 2280);
    Text2 = addHiddenStateField(this, "Text2", QStringLiteral("0"), 2760);
    for (const auto& [text, top] : {std::pair{"top", 2280}, std::pair{"left", 2760}})
        addLabel(this, nullptr, QString::fromLatin1(text), {11160, top, 735, 255});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    Timer1->start();

    addPageShortcuts();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { scrollIntoView(now); });
}

bool MainWindow::loadHandler() {
    silently([&] { form_.model.hardwareReport.load(); });
    silently([&] { Text1->setText(QString::number(Line2->y1())); });
    silently([&] {
        const std::string oldVersion = "\\青禾工具箱1.13.exe";
        if (form_.services().os.dataFolder->exists(oldVersion))
            form_.services().os.dataFolder->remove(oldVersion);
    });
    silently([&] { resize(twipsSize(9270, 7305)); });
    silently([&] { loadBackground(); });
    silently([&] { applySkin(form_.services()); });
    silently([&] {
        QFrame* frame1 = pages_.front();
        const QRect page = pageRectTwips();
        frame1->setGeometry(twipsRect(page));
    });
    silently([&] {
        HideAllPages();
        pages_.front()->setVisible(true);
        markCurrentTab(pages_.front());
    });
    silently([&] { applyRoundedCorners(); });
    silently([&] {
        Label44->setText(form_.services().ui.clock->now().date().toString(QStringLiteral("yyyy-MM-dd")));
    });
    // Every load, not only the first: the window comes back centred when another window shows it again.
    silently([&] {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    });
    return true;
}

void MainWindow::HideAllPages() {
    for (QFrame* page : pages_)
        page->setVisible(false);
}

// A page placed outside the page area would cover the title strip and the tabs: such an origin is refused
// in favour of the designed one.
QRect MainWindow::pageRectTwips() const {
    int left = Text2->text().toInt();
    int top = Text1->text().toInt();
    const QRect pageArea(0, Line3->y1(), Line3->x1(), Line1->y1() - Line3->y1());
    if (!pageArea.contains(left, top)) {
        left = 0;
        top = Line2->y1();
    }
    return QRect(left, top, Line3->x1() - left, Line1->y1() - Line3->y1());
}

void MainWindow::buildGuides() {
    Line1 = new LineControl(this, 0, 6960, 14160, 6960, 1, QColor(255, 255, 255, 90));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line2 = new LineControl(this, 0, 1680, 12840, 1680, 1, QColor(255, 255, 255, 90));
    Line2->setObjectName(QStringLiteral("Line2"));
    Line3 = new LineControl(this, 9240, 1680, 9240, 6960, 1, QColor(255, 255, 255, 0));
    Line3->setObjectName(QStringLiteral("Line3"));
}

void MainWindow::buildTitleStrip() {
    auto* title = new QLabel(QStringLiteral("青禾工具箱 " QH_VERSION), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(twipsRect(240, 50, 2535, 375));
    title->setStyleSheet(
        QStringLiteral("color: black; font-size: 13pt; font-weight: bold; background: transparent;"));

    Line4 = new LineControl(this, 8520, 220, 8640, 220, 3, white);
    Line4->setObjectName(QStringLiteral("Line4"));
    Line14 = new LineControl(this, 8880, 120, 9000, 240, 3, white);
    Line14->setObjectName(QStringLiteral("Line14"));
    Line24 = new LineControl(this, 8880, 240, 9000, 120, 3, white);
    Line24->setObjectName(QStringLiteral("Line24"));

    struct HotSpot {
        const char* name;
        int left;
        const char* tip;
        void (MainWindow::*click)();
        void (MainWindow::*move)();
    };
    for (const HotSpot& h :
         {HotSpot{"Image8", 8370, "最小化", &MainWindow::Image8Click, &MainWindow::Image8MouseMove},
          HotSpot{"Image17", 8780, "关闭", &MainWindow::Image17Click, &MainWindow::Image17MouseMove}}) {
        auto* spot = new PictureBox(this, PictureBox::Kind::Button);
        spot->setObjectName(QString::fromLatin1(h.name));
        spot->setGeometry(twipsRect(h.left, 60, 375, 255));
        spot->setToolTip(QString::fromUtf8(h.tip));
        spot->setAccessibleName(QString::fromUtf8(h.tip));
        spot->setStyleSheet(QStringLiteral("background: transparent;"));
        connect(spot, &PictureBox::clicked, this, h.click);
        connect(spot, &PictureBox::mouseMoved, this, h.move);
    }
    // The glyphs are drawn under their hot spots.
    for (LineControl* line : {Line4, Line14, Line24})
        line->raise();
}

void MainWindow::buildStatusStrip() {
    Label44 = new QLabel(this);
    Label44->setObjectName(QStringLiteral("Label44"));
    Label44->setGeometry(twipsRect(5040, 6960, 2175, 315));
    Label44->setToolTip(QStringLiteral("系统日期"));
    auto* clock = new ClickableLabel(QStringLiteral("时间读取中"), this, ClickableLabel::Kind::Button);
    clock->setObjectName(QStringLiteral("Label3"));
    clock->setAccessibleName(QStringLiteral("日期时间")); // what a click opens; the time is its description
    clock->setGeometry(twipsRect(7440, 6960, 1695, 315));
    clock->setToolTip(QStringLiteral("系统时间"));
    clock->setCursor(Qt::PointingHandCursor);
    connect(clock, &ClickableLabel::clicked, this, &MainWindow::Label3Click);
    Label3 = clock;
    for (QLabel* label : {Label44, Label3}) {
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        label->setProperty("statusStrip", true);
    }
}

void MainWindow::loadBackground() {
    QPixmap picture = QPixmap::fromImage(
        readWholePicture(form_.services().dataPath(QStringLiteral("\\system\\pifu\\zhujiemian\\1.jpg"))));
    if (picture.isNull())
        picture.load(QStringLiteral(":/art/background-fallback.jpg"));
    background_ = picture;
    paintedBackground_ = QPixmap();
    resizeEvent(nullptr);
}

void MainWindow::resizeEvent(QResizeEvent*) {
    // Stretched once per size change; paint events only copy it.
    if (background_.isNull() || paintedBackground_.size() == size())
        return;
    paintedBackground_ = background_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (paintedBackground_.isNull())
        painter.fillRect(rect(), QColor(46, 125, 96));
    else
        painter.drawPixmap(0, 0, paintedBackground_);
    if (!remainingPagesBuilt_)
        QTimer::singleShot(0, this, &MainWindow::buildRemainingPages);
}

void MainWindow::applyRoundedCorners() {
    // A rounded-rectangle region with a 4 × 4 pixel corner ellipse; outside it nothing is drawn or clicked.
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), 2, 2);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool MainWindow::onOwnSurface(const QPoint& pos) const {
    return childAt(pos) == nullptr;
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!onOwnSurface(pos))
        return;
    state().dragX = twips(pos.x());
    state().dragY = twips(pos.y());
    movedBySystem_ = false;
    drag_.press(event->globalPosition().toPoint(), event->button());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!onOwnSurface(pos))
        return;
    resetGlyphColours();
    if (event->buttons() != Qt::LeftButton || movedBySystem_)
        return;
    const QPoint delta(px(twips(pos.x()) - state().dragX), px(twips(pos.y()) - state().dragY));
    move(this->pos() + delta);
    // Past the drag distance the window system moves the window itself where it can (a window manager, a
    // Wayland compositor, where a window cannot place itself): it then follows the pointer, from the point
    // grabbed, and no moves reach us until the release.
    if (drag_.startsSystemMove(event->globalPosition().toPoint(), event->buttons()))
        movedBySystem_ = startSystemMove(this, QPoint(px(state().dragX), px(state().dragY)));
}

void MainWindow::setGlyphColours(const QColor& dash, const QColor& cross) {
    Line4->setBorderColor(dash);
    Line14->setBorderColor(cross);
    Line24->setBorderColor(cross);
}

void MainWindow::resetGlyphColours() {
    setGlyphColours(white, white);
}
void MainWindow::Image8MouseMove() {
    setGlyphColours(skyBlue, white);
}
void MainWindow::Image17MouseMove() {
    setGlyphColours(white, red);
}

void MainWindow::Image8Click() {
    setWindowState(windowState() | Qt::WindowMinimized);
}

// The unload handler takes the chat window and the hidden detection window along.
void MainWindow::Image17Click() {
    form_.unload();
}

// However the window closes (its glyph, or Alt+F4 under a window manager), the chat window and the hidden
// detection window go with it; a hidden one left behind would keep an invisible program running.
void MainWindow::unloadHandler() {
    FormRegistry& forms = form_.registry();
    forms.unload(FormNames::qqChat);
    forms.unload(FormNames::detection);
}

void MainWindow::Timer1Timer() {
    const QDateTime now = form_.services().ui.clock->now();
    Label3->setText(now.isValid() ? now.time().toString(QStringLiteral("HH:mm:ss"))
                                  : QStringLiteral("时间获取失败"));
}

void MainWindow::Label3Click() {
    LauncherClick(QStringLiteral("Command8"));
}

// The clock stops while the window is hidden and catches up when it shows again.
void MainWindow::showEvent(QShowEvent*) {
    if (!Timer1->isActive())
        Timer1->start();
}

void MainWindow::hideEvent(QHideEvent*) {
    if (!isMinimized())
        Timer1->stop();
}
