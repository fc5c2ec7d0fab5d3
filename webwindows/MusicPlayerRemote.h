#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class Form;
class FormRegistry;
class GlobalShortcut;
class MusicPlayerWindow;

// The player program's end of the channel to the main program (webwindows/MusicPlayerMessages.h): carries out
// what the main program asks of the player's window and tells it what the window did.
class MusicPlayerRemote : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(const QByteArray& line)>;
    // form: the player window's form in registry, the player program's own registry.
    MusicPlayerRemote(FormRegistry& registry, Form& form, Send send);
    ~MusicPlayerRemote() override;

    // Loads the window, hidden, and says ready. False when it cannot load.
    bool start();
    // One line from the main program.
    void handle(const QByteArray& line);
    // The main program has gone (its end of the channel closed): the player ends as on quit.
    void channelClosed();

private:
    MusicPlayerWindow* window() const;
    // Shows the window in front, activated. Where the desktop gives windows the focus only against a token of
    // its own (Wayland), the main program hands one on for this.
    void comeForward(const QByteArray& activationToken);
    void reportShown();
    void setF4InWindow(bool inWindow);

    FormRegistry& registry_;
    Form& form_;
    Send send_;
    std::unique_ptr<GlobalShortcut> f4InWindow_; // after "f4 window": F4 pressed in the player's window
};
