#pragma once

#include "forms/Form.h"
#include "forms/FormWindow.h"

#include <QByteArray>
#include <QPointer>

class MusicBrowser;
class QLabel;
class QMenuBar;
struct MusicService;

class MusicPlayerWindow;
// The window-level variables: the cookies the window's browser starts with (from the last player).
struct MusicPlayerState {
    QByteArray cookies;
};
using MusicPlayerForm = FormOf<MusicPlayerWindow, MusicPlayerState>;

// 音乐播放器: a frame around an embedded browser that plays online music and radio services, chosen from its
// menus; the page shown last is stored on close. It runs in the player's own program, which the main program
// starts (webwindows/MusicPlayerProcessForm.h); F4, watched there, hides and shows it.
class MusicPlayerWindow : public FormWindow {
    Q_OBJECT
public:
    explicit MusicPlayerWindow(MusicPlayerForm& form);
    ~MusicPlayerWindow() override;

    bool loadHandler() override;

    // Handlers, named after control and event.
    void FormResize();
    void WebBrowser1DocumentComplete();
    void WebBrowser1PageFailure(); // the page's renderer crashed, was killed or could not start
    void serviceClick(const MusicService& service); // one menu item per service
    void RefreshClick();                            // 刷新

    // The window's outer size, frame and caption included, as the window manager reports it.
    void setOuterSize(int widthTwips, int heightTwips);
    // Whether F4 works whatever window has the focus, or only in the program's windows; the caption says so.
    void setF4Everywhere(bool everywhere);
    // WebBrowser1 while its widget lives; null without one (the engine could not be loaded, or has taken it
    // down).
    MusicBrowser* browser() const { return browserWidget_ ? WebBrowser1 : nullptr; }

    QMenuBar* menuBar = nullptr;
    MusicBrowser* WebBrowser1 = nullptr; // null when the web engine could not be loaded
    QLabel* browserMessage = nullptr;    // in the page area, in place of a page the engine cannot show

signals:
    // The window is closing; its page is stored next.
    void closing();
    // The page shown has been stored in the settings file, on close.
    void pageSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void unloadHandler() override;

private:
    QSize frameExtent() const;
    void fitFrame();
    void buildMenus();
    MusicBrowser* browserToNavigate();
    void showBrowserMessage(const QString& text);

    MusicPlayerForm& form_;
    QPointer<QWidget> browserWidget_; // WebBrowser1's widget, owned by this window
    QSize outerSize_;                 // the last outer size asked for
    QSize frameAtResize_;             // the frame it was worked out with
    bool watchingWindow_ = false;     // for its exposures, when the window manager has framed it
};
