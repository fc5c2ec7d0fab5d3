#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// The page area of the music player. The web engine behind it lives in the module qh_musicbrowser, loaded
// only when the player opens, so the program's start-up does not load the engine. Both sides include this
// header; keep it small and bump musicBrowserInterfaceVersion whenever it changes.
//
// The module's browser refuses every new window a page asks for, shows none of the engine's own script-error
// output, and cancels the page's help key (F1) so it never reaches the window.
class MusicBrowser {
public:
    virtual ~MusicBrowser() = default;

    // The view itself, a child of the parent given to the factory, which owns it: deleting the widget deletes
    // the browser with everything the engine keeps for its page (the page's renderer process ends).
    virtual QWidget* widget() = 0;

    virtual void navigate(const QString& url) = 0;
    virtual void refresh() = 0;
    // The address of the top-level page, percent-encoded; empty before the first navigation.
    virtual QString currentUrl() const = 0;

    // Removes the scroll bars of the current top-level document (its body's scroll attribute set to "no",
    // plus the style that has that effect in this engine). Errors, such as a document without body, are
    // ignored.
    virtual void removeScrollBars() = 0;

    // Called each time a top-level document has completed loading.
    virtual void setDocumentCompleteHandler(std::function<void()> handler) = 0;

    // Called when the process that draws the page ends abnormally (crashed, killed, or could not start). The
    // view stays empty until the next navigate() or refresh(), which starts a new one.
    virtual void setPageFailureHandler(std::function<void()> handler) = 0;

    // The pages' cookies, as one text to start another browser with; empty when there are none, or when the
    // engine keeps them itself (the system's control does, on disk).
    virtual QByteArray cookies() const = 0;
    // Starts with the cookies another browser had; before the first navigation.
    virtual void takeCookies(const QByteArray& cookies) = 0;
};

inline constexpr int musicBrowserInterfaceVersion = 3;
inline constexpr char musicBrowserModuleName[] = "qh_musicbrowser";
inline constexpr char musicBrowserFactorySymbol[] = "qh_createMusicBrowser";

// The module's one exported function. Returns null when the versions differ or the engine cannot start
// (rather than letting the engine end the program).
extern "C" {
using MusicBrowserFactory = MusicBrowser* (*)(int interfaceVersion, QWidget* parent);
}
