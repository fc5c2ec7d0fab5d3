#pragma once

#include "forms/Form.h"
#include "forms/FormWindow.h"

#include <QPointer>

#include <memory>

class MusicBrowser;
class MusicPlayerF4;
class QLabel;
class QMenuBar;
class QTimer;
struct MusicService;

class MusicPlayerWindow;
using MusicPlayerForm = FormOf<MusicPlayerWindow>;

// 音乐播放器: a frame around an embedded browser that plays online music and radio services, chosen from its
// menus. F4, pressed anywhere on the desktop, hides and shows it (under Wayland where the desktop grabs the
// key for the program, else in the program's own windows); the page shown last is stored on close.
class MusicPlayerWindow : public FormWindow {
    Q_OBJECT
public:
    explicit MusicPlayerWindow(MusicPlayerForm& form);
    ~MusicPlayerWindow() override;

    bool loadHandler() override;

    // Handlers, named after control and event.
    void Timer1Timer();
    void FormResize();
    void WebBrowser1DocumentComplete();
    void WebBrowser1PageFailure(); // the page's renderer crashed, was killed or could not start
    void serviceClick(const MusicService& service); // one menu item per service
    void RefreshClick();                            // 刷新

    // The window's outer size, frame and caption included, as the window manager reports it.
    void setOuterSize(int widthTwips, int heightTwips);

    QTimer* Timer1 = nullptr;
    QMenuBar* menuBar = nullptr;
    MusicBrowser* WebBrowser1 = nullptr; // null when the web engine could not be loaded
    QLabel* browserMessage = nullptr;    // in the page area, in place of a page the engine cannot show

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
    MusicBrowser* browser() const { return browserWidget_ ? WebBrowser1 : nullptr; }
    MusicBrowser* browserToNavigate();
    void showBrowserMessage(const QString& text);
    void showF4Caption();

    MusicPlayerForm& form_;
    QPointer<QWidget> browserWidget_; // WebBrowser1's widget, owned by this window
    QSize outerSize_;                 // the last outer size asked for
    QSize frameAtResize_;             // the frame it was worked out with
    bool watchingWindow_ = false;     // for its exposures, when the window manager has framed it
    // Where F4 comes from, while the window is loaded.
    std::unique_ptr<MusicPlayerF4> f4_;
};
