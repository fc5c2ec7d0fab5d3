#include "webwindows/MusicPlayerWindow.h"

#include "platform/FreedMemory.h"
#include "platform/ui/Services.h"
#include "platform/ui/Silently.h"
#include "platform/ui/Twips.h"
#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicPlayerModule.h"
#include "webwindows/MusicPlayerServices.h"
#include "webwindows/PrivateProfile.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace {
PrivateProfile settingsOf(const Services& services) {
    return PrivateProfile(*services.os.dataFolder, *services.os.codec, musicSettingsFile);
}

// Failures of the web engine are told in the page area, never in a box: the rest of the program goes on.
const char engineFailedText[] = "网页引擎无法启动，播放器不能显示网页。";
const char pageFailedText[] = "网页意外停止运行。请在菜单中重新选择，或点“操作”中的“刷新”。";

const char captionText[] = "在线音乐播放器(按F4后台播放)";
// Where the desktop grabs no key for the program (Wayland), F4 reaches it only through its own windows.
const char focusOnlyCaptionText[] = "在线音乐播放器(按F4后台播放，仅在本程序窗口激活时有效)";

// The engine takes a closed page's state down over the moment after the window goes.
constexpr int engineTeardownMs = 1000;
} // namespace

MusicPlayerWindow::MusicPlayerWindow(MusicPlayerForm& form) : FormWindow(form), form_(form) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("在线音乐播放器"));
    const QString icon = QStringLiteral(":/art/feature-music.svg"); // the program's artwork, when linked in
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    buildMenus();

    browserMessage = new QLabel(this);
    browserMessage->setObjectName(QStringLiteral("browserMessage"));
    browserMessage->setAlignment(Qt::AlignCenter);
    browserMessage->setWordWrap(true);
    browserMessage->hide();

    WebBrowser1 = createMusicBrowser(this, form_.services().musicBrowserModuleFolder);
    if (WebBrowser1) {
        browserWidget_ = WebBrowser1->widget();
        browserWidget_->setObjectName(QStringLiteral("WebBrowser1"));
        browserWidget_->move(0, menuBar->sizeHint().height());
        WebBrowser1->setDocumentCompleteHandler([this] { WebBrowser1DocumentComplete(); });
        WebBrowser1->setPageFailureHandler([this] { WebBrowser1PageFailure(); });
    } else {
        showBrowserMessage(QString::fromUtf8(engineFailedText));
    }
}

MusicPlayerWindow::~MusicPlayerWindow() {
    // The browser dies with the children, after this window's members: it must not call back any more.
    if (MusicBrowser* view = browser()) {
        view->setDocumentCompleteHandler({});
        view->setPageFailureHandler({});
    }
    // The page, its profile and its renderer go with the browser; much of the memory they held would stay
    // with the allocator.
    QTimer::singleShot(engineTeardownMs, qApp, &returnFreedMemoryToSystem);
}

void MusicPlayerWindow::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false); // the window's sizes include its menu bar
    std::vector<QMenu*> menus;
    for (const MusicMenu& entry : musicMenus()) {
        QMenu* menu = menuBar->addMenu(QString::fromUtf8(entry.caption));
        menu->setObjectName(QString::fromUtf8(entry.name));
        menus.push_back(menu);
    }
    for (const MusicService& service : musicServices()) {
        QAction* item = menus[service.menu]->addAction(QString::fromUtf8(service.caption));
        item->setObjectName(QString::fromUtf8(service.name));
        connect(item, &QAction::triggered, this, [this, &service] { serviceClick(service); });
    }
    QAction* refresh = menus.back()->addAction(QStringLiteral("刷新"));
    refresh->setObjectName(QStringLiteral("刷新"));
    connect(refresh, &QAction::triggered, this, &MusicPlayerWindow::RefreshClick);
}

bool MusicPlayerWindow::loadHandler() {
    QString page = defaultMusicPage(form_.services().web);
    silently([&] {
        page = settingsOf(form_.services())
                   .value(QString::fromUtf8(musicSettingsSection), QString::fromUtf8(musicSettingsKey), page);
        if (page.trimmed().isEmpty()) // an emptied entry would leave the player blank for good
            page = defaultMusicPage(form_.services().web);
    });
    silently([&] {
        if (MusicBrowser* view = browser()) {
            if (!form_.state.cookies.isEmpty())
                view->takeCookies(form_.state.cookies);
            view->navigate(page);
        }
    });
    silently([&] { setOuterSize(11805, 8670); });
    // The module's browser is silent from the start: no dialogs or output of its own for script errors.
    silently([&] { setF4Everywhere(true); });
    return true;
}

// The caption tells how F4 works: everywhere, or (where the desktop grabs no key) only in the program's
// windows.
void MusicPlayerWindow::setF4Everywhere(bool everywhere) {
    setWindowTitle(QString::fromUtf8(everywhere ? captionText : focusOnlyCaptionText));
}

void MusicPlayerWindow::setOuterSize(int widthTwips, int heightTwips) {
    outerSize_ = twipsSize(widthTwips, heightTwips);
    frameAtResize_ = frameExtent();
    resize(outerSize_ - frameAtResize_);
}

// The frame's share of the outer size; zero until a window manager has framed the window (and always
// where none draws frames).
QSize MusicPlayerWindow::frameExtent() const {
    const QWindow* window = windowHandle();
    if (!window)
        return QSize(0, 0);
    const QMargins margins = window->frameMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

// Sized before the window manager framed it, the window grows by the frame: once the frame is known (or
// changes), the client area gives way to it. A size the user dragged is kept while the frame stays.
void MusicPlayerWindow::fitFrame() {
    const QSize frame = frameExtent();
    if (!outerSize_.isValid() || frame == frameAtResize_)
        return;
    frameAtResize_ = frame;
    resize(outerSize_ - frame);
}

void MusicPlayerWindow::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    // The window manager frames a window after it is mapped; the client hears of it by a move, a resize or
    // the first exposure, whichever comes.
    if (!watchingWindow_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        watchingWindow_ = true;
    }
    fitFrame();
}

bool MusicPlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        fitFrame();
    return FormWindow::eventFilter(watched, event);
}

void MusicPlayerWindow::moveEvent(QMoveEvent*) {
    fitFrame();
}

void MusicPlayerWindow::resizeEvent(QResizeEvent*) {
    fitFrame();
    FormResize();
}

void MusicPlayerWindow::FormResize() {
    const int menuHeight = menuBar->sizeHint().height();
    silently([&] { menuBar->setGeometry(0, 0, width(), menuHeight); });
    silently([&] {
        const QRect area(0, menuHeight, width(), height() - menuHeight);
        // Too small (minimised): the browser keeps its previous size.
        if (area.isEmpty())
            return;
        if (QWidget* view = browserWidget_)
            view->setGeometry(area);
        browserMessage->setGeometry(area);
    });
}

void MusicPlayerWindow::WebBrowser1DocumentComplete() {
    silently([&] {
        if (MusicBrowser* view = browser())
            view->removeScrollBars();
    });
}

void MusicPlayerWindow::WebBrowser1PageFailure() {
    showBrowserMessage(QString::fromUtf8(pageFailedText));
}

void MusicPlayerWindow::showBrowserMessage(const QString& text) {
    if (browserWidget_)
        browserWidget_->hide();
    browserMessage->setText(text);
    browserMessage->show();
}

// The browser for a new navigation, which starts a new renderer after a failed one: the page takes the
// message's place again.
MusicBrowser* MusicPlayerWindow::browserToNavigate() {
    MusicBrowser* view = browser();
    if (view && !browserMessage->isHidden()) {
        browserMessage->hide();
        browserWidget_->show();
    }
    return view;
}

void MusicPlayerWindow::serviceClick(const MusicService& service) {
    silently([&] {
        if (MusicBrowser* view = browserToNavigate())
            view->navigate(musicServiceUrl(form_.services().web, service));
    });
    if (QString::fromUtf8(service.name) == QStringLiteral("酷狗音乐"))
        silently([&] { setOuterSize(11955, 8820); });
}

void MusicPlayerWindow::RefreshClick() {
    silently([&] {
        if (MusicBrowser* view = browserToNavigate())
            view->refresh();
    });
}

void MusicPlayerWindow::unloadHandler() {
    emit closing();
    silently([&] {
        if (MusicBrowser* view = browser())
            if (settingsOf(form_.services())
                    .setValue(QString::fromUtf8(musicSettingsSection), QString::fromUtf8(musicSettingsKey),
                              view->currentUrl()))
                emit pageSaved();
    });
}
