#pragma once

#include "webwindows/MusicPlayerWindow.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class FormRegistry;
class GlobalShortcut;

// The player program's end of the channel to the main program (webwindows/MusicPlayerMessages.h): carries out
// what the main program asks of the player's window and tells it what the window did.
class MusicPlayerRemote : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(const QByteArray& line)>;
    // form: the player window's form in registry, the player program's own registry.
    MusicPlayerRemote(FormRegistry& registry, MusicPlayerForm& form, Send send);
    ~MusicPlayerRemote() override;

    // One line from the main program. The first one (the cookies the last player had) loads the window,
    // hidden, and the player says it is ready; a player whose window cannot load ends.
    void handle(const QByteArray& line);
    // The main program has gone (its end of the channel closed): the player ends as on quit.
    void channelClosed();

private:
    bool start();
    MusicPlayerWindow* window() const;
    // Shows the window in front, activated. Where the desktop gives windows the focus only against a token of
    // its own (Wayland), the main program hands one on for this.
    void comeForward(const QByteArray& activationToken);
    void reportShown();
    void setF4InWindow(bool inWindow);

    FormRegistry& registry_;
    MusicPlayerForm& form_;
    Send send_;
    std::unique_ptr<GlobalShortcut> f4InWindow_; // after "f4 window": F4 pressed in the player's window
    bool started_ = false;
};
