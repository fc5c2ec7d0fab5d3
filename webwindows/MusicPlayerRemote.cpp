/*
 * Runs inside the player program: turns lines from the main program into actions on the player's
 * form and window, and sends lines back through the Send function. The first line handled starts
 * everything. It may carry the cookies; then the form loads, the window's closing and pageSaved
 * signals are connected, and ready goes out. Each later line is parsed and dispatched in handle.
 * Show, hide, toggle and raise each end with a shown or hidden report, and closed goes out when
 * the registry reports this form unloaded.
 */
#include "webwindows/MusicPlayerRemote.h"

#include "forms/Form.h"
#include "forms/FormRegistry.h"
#include "platform/ui/ProgramWindowsShortcut.h"
#include "platform/ui/Services.h"
#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicPlayerMessages.h"
#include "webwindows/PlayerLogging.h"

#include <utility>

MusicPlayerRemote::MusicPlayerRemote(FormRegistry& registry, MusicPlayerForm& form, Send send)
    : registry_(registry), form_(form), send_(std::move(send)) {
    // Its close box, Alt+F4, or "close": the program ends next.
    connect(&registry_, &FormRegistry::formUnloaded, this, [this](const QString& name) {
        // Other forms of the registry unloading send nothing.
        if (name == form_.name())
            send_(messageLine(FromPlayer{FromPlayer::Kind::Closed}));
    });
}

MusicPlayerRemote::~MusicPlayerRemote() = default;

bool MusicPlayerRemote::start() {
    if (!form_.load()) {
        qCWarning(lcPlayer, "the player's window cannot load: the player ends");
        return false;
    }
    // Closing, the window hands over its cookies first, for the next player.
    connect(window(), &MusicPlayerWindow::closing, this, [this] {
        if (MusicBrowser* browser = window() ? window()->browser() : nullptr)
            send_(messageLine(FromPlayer{FromPlayer::Kind::Cookies, 0, browser->cookies()}));
    });
    connect(window(), &MusicPlayerWindow::pageSaved, this,
            [this] { send_(messageLine(FromPlayer{FromPlayer::Kind::PageSaved})); });
    send_(messageLine(FromPlayer{FromPlayer::Kind::Ready}));
    return true;
}

MusicPlayerWindow* MusicPlayerRemote::window() const {
    return form_.widget();
}

void MusicPlayerRemote::handle(const QByteArray& line) {
    const std::optional<ToPlayer> message = toPlayerMessage(line);
    // The first line starts the player whatever it holds; only a cookies message gives its cookies
    // to the form's state before loading. The same line is then dispatched below, where Cookies
    // does nothing.
    if (!started_) {
        started_ = true;
        if (message && message->kind == ToPlayer::Kind::Cookies)
            form_.state.cookies = message->cookies;
        if (!start()) {
            // A player that cannot load ends the same way as on quit.
            channelClosed();
            return;
        }
    }
    // Unparsed lines, and lines that arrive while no window exists, are ignored.
    if (!message || !window())
        return;
    using Kind = ToPlayer::Kind;
    switch (message->kind) {
    case Kind::Show:
        comeForward(message->token);
        reportShown();
        break;
    case Kind::Hide:
        form_.hide();
        reportShown();
        break;
    case Kind::Toggle:
        if (window()->isVisible())
            form_.hide();
        else
            comeForward(message->token);
        reportShown();
        break;
    case Kind::Raise:
        if (window()->isVisible())
            comeForward(message->token);
        reportShown();
        break;
    case Kind::Close:
        // This only asks the form to unload. Closed goes out from the formUnloaded handler
        // connected in the constructor.
        form_.unload();
        break;
    case Kind::Quit:
        channelClosed();
        break;
    case Kind::Ping:
        // The pong echoes the ping's number, which the main program's watchdog checks.
        send_(messageLine(FromPlayer{FromPlayer::Kind::Pong, message->number}));
        break;
    case Kind::F4Everywhere:
    case Kind::F4InWindow:
        setF4InWindow(message->kind == Kind::F4InWindow);
        break;
    case Kind::Cookies: // the first line only
        break;
    }
}

void MusicPlayerRemote::channelClosed() {
    qCDebug(lcPlayer, "the main program has gone or said quit: the player ends");
    registry_.endApplication();
}

void MusicPlayerRemote::comeForward(const QByteArray& activationToken) {
    // showModeless runs first, so the window is shown before activation. Without a token or a
    // native window handle, it stays as showModeless left it.
    form_.showModeless();
    WindowActivation* activation = form_.services().os.windowActivation.get();
    if (activation && !activationToken.isEmpty() && window()->windowHandle())
        activation->activate(*window()->windowHandle(), activationToken.toStdString());
}

void MusicPlayerRemote::reportShown() {
    const bool shown = window() && window()->isVisible();
    send_(messageLine(FromPlayer{shown ? FromPlayer::Kind::Shown : FromPlayer::Kind::Hidden}));
}

// F4 is watched in the main program; where it reaches the program only through its windows, a press in the
// player's window is passed back there.
void MusicPlayerRemote::setF4InWindow(bool inWindow) {
    window()->setF4Everywhere(!inWindow);
    if (!inWindow) {
        f4InWindow_.reset();
        return;
    }
    // Repeated "f4 window" lines keep the existing shortcut, and "f4 everywhere" drops it.
    if (f4InWindow_)
        return;
    f4InWindow_ = makeProgramWindowsShortcut();
    f4InWindow_->listen({}, [this] { send_(messageLine(FromPlayer{FromPlayer::Kind::F4})); }, {});
}
