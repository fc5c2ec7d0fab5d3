/*
 * Runs the music player as a child program and keeps the form's loaded state in step with it. load
 * starts the program and wraps it in a MusicPlayerProcess. That object's constructor sends the
 * cookies line first, then starts a poll timer for F4 and a watchdog timer that pings the player.
 * Lines from the player pass through lineReceived into the shown state, the watchdog, the F4
 * switch and the form's stored cookies. When the player closes, ends or hangs, playerGone takes
 * the ChildProgram back through letGo and schedules the process object for deletion. The program
 * is kept in leaving_ until its end is seen, and discard, at the program's end, tells the running
 * player to quit and waits for all of them under shared deadlines.
 */
#include "webwindows/MusicPlayerProcessForm.h"

#include "platform/ui/AppTitle.h"
#include "platform/ui/ChildProgram.h"
#include "platform/ui/ProgramWindowsShortcut.h"
#include "platform/ui/Services.h"
#include "platform/ui/Silently.h"
#include "webwindows/MusicPlayerF4.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerMessages.h"
#include "webwindows/MusicPlayerProgram.h"
#include "webwindows/PlayerLogging.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace {
// F4 as the desktop's shortcut settings list it.
ShortcutRequest f4Request() {
    return {"music-player-toggle", appTitle().toStdString(), "显示或隐藏在线音乐播放器"};
}

// Timer1 checks for an F4 press every pollMs. After a toggle, the interval is raised to
// afterToggleMs for one tick only.
constexpr int pollMs = 50;
constexpr int afterToggleMs = 1000; // holding F4 toggles once a second, not twenty times
} // namespace

// The callbacks are set before anything is sent, so any later line or end reaches this object.
// letGo clears them again, since they capture this.
MusicPlayerProcess::MusicPlayerProcess(MusicPlayerProcessForm& form, std::unique_ptr<ChildProgram> program,
                                       const QByteArray& cookies)
    : form_(form), program_(std::move(program)) {
    program_->lineReceived = [this](const QByteArray& line) { lineReceived(line); };
    program_->ended = [this] { form_.playerGone(MusicPlayerProcessForm::Gone::Ended); };
    // This must go before the F4 line from tellF4Reach. The player treats whatever line comes
    // first as its start, and takes cookies only from that line.
    send({ToPlayer::Kind::Cookies, {}, 0, cookies}); // the player loads its window on this first line

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &MusicPlayerProcess::Timer1Timer);
    silently([&] {
        Timer1->setInterval(pollMs);
        Timer1->start();
    });
    watchTimer = new QTimer(this);
    watchTimer->setObjectName(QStringLiteral("watchTimer"));
    watchTimer->setInterval(MusicPlayerWatchdog::tickMs);
    connect(watchTimer, &QTimer::timeout, this, &MusicPlayerProcess::watchTimerTimer);
    watchTimer->start();

    silently([&] {
        f4_ = std::make_unique<MusicPlayerF4>(form_.services().os, f4Request(), &makeProgramWindowsShortcut,
                                              [this] { tellF4Reach(); });
    });
    // Sent once f4_ exists, so the player learns the reach from the start. With f4_ null,
    // tellF4Reach reports everywhere.
    tellF4Reach();
}

// When the form has not taken the program through letGo first, the returned pointer is dropped
// here and the ChildProgram is destroyed with it.
MusicPlayerProcess::~MusicPlayerProcess() {
    letGo();
}

// A second call finds program_ null and returns null. The timers and f4_ are only stopped again.
std::unique_ptr<ChildProgram> MusicPlayerProcess::letGo() {
    Timer1->stop();
    watchTimer->stop();
    f4_.reset(); // the key goes back to the desktop
    if (program_) {
        program_->lineReceived = nullptr;
        program_->ended = nullptr;
    }
    return std::move(program_);
}

// After letGo, program_ is null and every message is dropped.
void MusicPlayerProcess::send(const ToPlayer& message) {
    if (program_)
        program_->send(messageLine(message));
}

void MusicPlayerProcess::sendForward(ToPlayer::Kind kind) {
    QByteArray token;
    // The token is asked for the main program's focused window. Without a WindowActivation service
    // it stays empty, and the player then shows its window without activating it by token.
    if (WindowActivation* activation = form_.services().os.windowActivation.get())
        token = QByteArray::fromStdString(activation->tokenFor(QGuiApplication::focusWindow()));
    send({kind, token});
}

// The caption of the player says how F4 works, and where only the program's windows hear it, the player
// passes presses in its own window back.
void MusicPlayerProcess::tellF4Reach() {
    // A missing f4_ counts as everywhere, so the player then sends no F4 presses back.
    const bool everywhere = !f4_ || f4_->worksEverywhere();
    send({everywhere ? ToPlayer::Kind::F4Everywhere : ToPlayer::Kind::F4InWindow});
}

void MusicPlayerProcess::Timer1Timer() {
    // Resetting first keeps the longer wait to one tick. For a press seen at 0 ms, the next check
    // comes at 1000 ms, then every 50 ms again.
    silently([&] { Timer1->setInterval(pollMs); });
    silently([&] {
        if (!f4_ || !f4_->wasPressed())
            return;
        sendForward(ToPlayer::Kind::Toggle);
        Timer1->setInterval(afterToggleMs);
    });
}

void MusicPlayerProcess::watchTimerTimer() {
    switch (watchdog_.tick()) {
    case MusicPlayerWatchdog::Step::Wait:
        break;
    case MusicPlayerWatchdog::Step::Ping:
        // The number sent is the one the watchdog expects back; lineReceived hands the pong's
        // number to answered.
        send({ToPlayer::Kind::Ping, {}, watchdog_.pingNumber()});
        break;
    case MusicPlayerWatchdog::Step::End:
        qCWarning(lcPlayer, "the player's program does not answer: it is ended");
        // playerGone kills the hung program, and the form unloads at once.
        form_.playerGone(MusicPlayerProcessForm::Gone::Hangs);
        break;
    }
}

void MusicPlayerProcess::lineReceived(const QByteArray& line) {
    const std::optional<FromPlayer> message = fromPlayerMessage(line);
    // fromPlayerMessage returns none for a line that is not a message, so it is ignored.
    if (!message)
        return;
    switch (message->kind) {
    case FromPlayer::Kind::Ready:
        qCDebug(lcPlayer, "the player's program is ready");
        watchdog_.ready();
        break;
    case FromPlayer::Kind::Shown:
    case FromPlayer::Kind::Hidden:
        shown_ = message->kind == FromPlayer::Kind::Shown;
        break;
    case FromPlayer::Kind::F4:
        if (f4_)
            f4_->pressedInPlayerWindow();
        break;
    case FromPlayer::Kind::PageSaved: // the player alone writes 配置.ini; nothing to do here
        break;
    case FromPlayer::Kind::Cookies:
        // The player sends cookies before page-saved and closed. So cookies_ already holds them
        // when playerGone runs, and the next load passes them on.
        form_.cookies_ = message->cookies;
        break;
    case FromPlayer::Kind::Closed:
        form_.playerGone(MusicPlayerProcessForm::Gone::Closed);
        break;
    case FromPlayer::Kind::Pong:
        watchdog_.answered(message->number);
        break;
    }
}

MusicPlayerProcessForm::~MusicPlayerProcessForm() {
    discard(); // the base class's destructor would only reach its own
}

bool MusicPlayerProcessForm::load() {
    // A load while a player runs starts no second program.
    if (running_)
        return true;
    const Services& services = this->services();
    // Fails when no player program was found, or no program starter is set up.
    if (services.musicPlayerProgram.isEmpty() || !services.ui.programs) {
        qCWarning(lcPlayer, "no player program beside the program in %s",
                  qUtf8Printable(services.programFolder));
        return false;
    }
    const QStringList arguments = musicPlayerArguments(services.programFolder);
    std::unique_ptr<ChildProgram> program =
        services.ui.programs->start(services.musicPlayerProgram, arguments);
    if (!program) {
        qCWarning(lcPlayer, "cannot start %s %s", qUtf8Printable(services.musicPlayerProgram),
                  qUtf8Printable(arguments.join(QLatin1Char(' '))));
        return false;
    }
    qCDebug(lcPlayer, "started %s", qUtf8Printable(services.musicPlayerProgram));
    // The cookies of the last player go into the new one's first line.
    running_ = std::make_unique<MusicPlayerProcess>(*this, std::move(program), cookies_);
    // Reported as loaded as soon as the program starts, before the player says ready.
    reportLoaded(true);
    return true;
}

// False because the form unloads later, in playerGone, once the player answers closed or ends.
// Until then running_ and isLoaded stay set.
bool MusicPlayerProcessForm::unload() {
    if (!running_)
        return true;
    running_->send({ToPlayer::Kind::Close});
    return false;
}

bool MusicPlayerProcessForm::showModeless() {
    // Showing an unloaded player starts a new one. The show goes out after its cookies and F4
    // lines and is handled in that order.
    if (!load())
        return false;
    running_->sendForward(ToPlayer::Kind::Show);
    return true;
}

bool MusicPlayerProcessForm::hide() {
    // Hiding an unloaded player also starts one, which stays hidden.
    if (!load())
        return false;
    running_->send({ToPlayer::Kind::Hide});
    return true;
}

void MusicPlayerProcessForm::discard() {
    // One deadline for all players: each may quit until the first, is killed then, and is let go (not waited
    // for any more) at the second.
    const QDeadlineTimer quitBy(endDeadlineMs);
    // Both deadlines start before either loop, so they are shared. With 2000 and 3000 ms, a player
    // that ignores quit is killed 2 s after discard begins, and waiting stops at 3 s however many
    // players there are.
    const QDeadlineTimer goneBy(programEndWaitMs);
    // Kept because running_ is reset before the waits.
    const bool wasLoaded = running_ != nullptr;
    if (running_) {
        running_->send({ToPlayer::Kind::Quit});
        // letGo clears the callbacks first, so an end seen during the waits does not reach
        // playerGone.
        leaving_.push_back(running_->letGo());
        running_.reset();
    }
    for (const std::unique_ptr<ChildProgram>& program : leaving_)
        if (!program->waitForEnd(quitBy))
            program->kill();
    for (const std::unique_ptr<ChildProgram>& program : leaving_)
        program->waitForEnd(goneBy);
    // Destroys every ChildProgram, ended or not.
    leaving_.clear();
    if (wasLoaded)
        reportLoaded(false);
}

// The form unloads at once; the program goes when it has ended. The process object may be in one of its own
// handlers, so it goes later.
void MusicPlayerProcessForm::playerGone(Gone how) {
    // Returns when the form is already unloaded.
    if (!running_)
        return;
    if (how == Gone::Ended)
        qCWarning(lcPlayer, "the player's program ended without closing its window");
    else if (how == Gone::Closed)
        qCDebug(lcPlayer, "the player closed its window");
    // letGo comes first, so no further line, end or tick reaches the process object after this.
    std::unique_ptr<ChildProgram> program = running_->letGo();
    running_.release()->deleteLater();
    // A hung program is killed at once. A closed one gets endDeadlineMs to end by itself before it
    // is killed. An ended one needs neither.
    if (how == Gone::Hangs)
        program->kill();
    else if (how == Gone::Closed)
        program->killAfter(endDeadlineMs);
    ChildProgram* leaving = program.get();
    // The erase is posted with lifetime_ as its context. So the ChildProgram is not destroyed
    // inside its own ended callback, and the post is dropped if the form goes first.
    const auto forget = [this, leaving] {
        QTimer::singleShot(0, &lifetime_, [this, leaving] {
            std::erase_if(leaving_,
                          [&](const std::unique_ptr<ChildProgram>& kept) { return kept.get() == leaving; });
        });
    };
    // An ended program reports no further end, so it is forgotten now. The posted erase runs after
    // the push below.
    if (how == Gone::Ended)
        forget();
    else
        leaving->ended = forget;
    leaving_.push_back(std::move(program));
    reportLoaded(false);
}

std::unique_ptr<Form> makeMusicPlayerProcessForm(Services& services, FormRegistry& registry) {
    return std::make_unique<MusicPlayerProcessForm>(FormNames::musicPlayer, services, registry);
}
