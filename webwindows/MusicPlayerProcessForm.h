#pragma once

#include "forms/Form.h"
#include "webwindows/MusicPlayerMessages.h"
#include "webwindows/MusicPlayerWatchdog.h"

#include <QObject>

#include <memory>
#include <vector>

class ChildProgram;
class MusicPlayerF4;
class MusicPlayerProcessForm;
class QTimer;

// The player's program while it runs, as the main program holds it: the channel to it
// (webwindows/MusicPlayerMessages.h), the F4 switch (F4 is watched here and passed on) and the watch over it.
class MusicPlayerProcess : public QObject {
    Q_OBJECT
public:
    // Starts the player with the cookies the last one had.
    MusicPlayerProcess(MusicPlayerProcessForm& form, std::unique_ptr<ChildProgram> program,
                       const QByteArray& cookies);
    ~MusicPlayerProcess() override;

    // Handlers, named after control and event.
    void Timer1Timer();     // the F4 switch
    void watchTimerTimer(); // pings the player, and ends one that hangs

    void send(const ToPlayer& message);
    // Show or toggle, which may bring the player's window to the front: where the desktop gives windows the
    // focus only against an activation token of its own (Wayland), the token for the player goes with them.
    void sendForward(ToPlayer::Kind kind);
    // As the player last said.
    bool isShown() const { return shown_; }

    QTimer* Timer1 = nullptr;
    QTimer* watchTimer = nullptr;

private:
    friend class MusicPlayerProcessForm;
    void lineReceived(const QByteArray& line);
    void tellF4Reach();
    // Stops listening and watching; the program is handed back to the form.
    std::unique_ptr<ChildProgram> letGo();

    MusicPlayerProcessForm& form_;
    std::unique_ptr<ChildProgram> program_;
    std::unique_ptr<MusicPlayerF4> f4_;
    MusicPlayerWatchdog watchdog_;
    bool shown_ = false;
};

// 音乐播放器 in the main program's registry. Its window runs in the player's own program, started when the
// form loads; the form unloads when that program has closed the window or has ended (it may crash, be killed,
// or hang and be ended here), and the next load starts a fresh one. The rest of the program carries on.
class MusicPlayerProcessForm : public Form {
public:
    // How long a player told to quit, or one that has closed its window, may take to end before it is killed.
    static constexpr int endDeadlineMs = 2000;
    // How long the program's end waits for its players in all: told to quit, then killed.
    static constexpr int programEndWaitMs = endDeadlineMs + 1000;

    using Form::Form;
    ~MusicPlayerProcessForm() override;

    bool isLoaded() const override { return running_ != nullptr; }
    // Starts the player's program with its window hidden. False when it cannot be started.
    bool load() override;
    // Asks the player to close its window, which stores its page; the form unloads once it has: false here.
    bool unload() override;
    bool showModeless() override;
    bool hide() override;
    // The program is ending: the player is told to quit and killed after the deadline; this waits for every
    // player not yet ended, programEndWaitMs at most in all.
    void discard() override;

    // The running player, null while the form is unloaded.
    MusicPlayerProcess* process() const { return running_.get(); }

protected:
    FormWindow* createWindow() override { return nullptr; } // the window is the player program's

private:
    friend class MusicPlayerProcess;
    enum class Gone { Ended, Closed, Hangs };
    void playerGone(Gone how);

    std::unique_ptr<MusicPlayerProcess> running_;
    // The cookies the last player had when it closed: a login lasts while the program runs.
    QByteArray cookies_;
    // Players that have closed or been killed, until their end has been seen.
    std::vector<std::unique_ptr<ChildProgram>> leaving_;
    QObject lifetime_; // context of what is left for later
};

std::unique_ptr<Form> makeMusicPlayerProcessForm(Services& services, FormRegistry& registry);
