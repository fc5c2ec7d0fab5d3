#pragma once

#include "forms/Form.h"
#include "platform/ui/ChildProgram.h"
#include "tests/fakes/RecordingFormRegistry.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerRemote.h"
#include "webwindows/MusicPlayerWindow.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

// What became of one player's program, kept after the main program has let go of it.
struct PlayerLog {
    QString program;
    QStringList arguments;
    QList<QByteArray> received = {}; // every line sent to it
    bool running = true;
    bool killed = false;
    QList<QDeadlineTimer> waits = {}; // until when the main program waited for its end, each time
};

// The player's own program played inside the test: what the main program's form sends reaches the player's
// real end of the channel and its real window, in a registry of their own, at once; what the player answers
// comes back on the event loop, as through a pipe. The test may make it hang (it then takes in nothing and
// answers nothing, as when stopped) or die, or make it stuck: not even killing ends it (as a program stuck in
// the system), and a wait for its end lasts until the deadline.
class InProcessPlayer : public QObject, public ChildProgram {
public:
    InProcessPlayer(Services& services, std::shared_ptr<PlayerLog> log, bool hangFromStart)
        : hangs(hangFromStart), log_(std::move(log)), registry_(std::make_unique<RecordingFormRegistry>()) {
        // The player's program ends when its window has gone, or at once when told to quit.
        registry_->quitWhenEmpty = [this] { end(); };
        registry_->exitNow = [this] { end(); };
        std::unique_ptr<Form> made = makeMusicPlayerForm(services, *registry_);
        form_ = static_cast<MusicPlayerForm*>(made.get());
        registry_->add(std::move(made));
        remote_ = std::make_unique<MusicPlayerRemote>(*registry_, *form_, [this](const QByteArray& line) {
            QTimer::singleShot(0, this, [this, line] {
                const auto handler = lineReceived;
                if (handler && log_->running && !hangs)
                    handler(line);
            });
        });
    }

    void send(const QByteArray& line) override {
        log_->received << line;
        if (log_->running && !hangs)
            remote_->handle(line);
    }
    void kill() override {
        log_->killed = true;
        if (!stuck)
            die();
    }
    void killAfter(int) override {}
    bool waitForEnd(QDeadlineTimer deadline) override {
        log_->waits << deadline;
        if (stuck && log_->running)
            QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
        return !log_->running;
    }

    // The player's window; null once it has gone.
    MusicPlayerWindow* window() const {
        return form_ ? static_cast<MusicPlayerWindow*>(form_->window()) : nullptr;
    }
    // Ends at once, as on a crash: the window goes with the program.
    void die() {
        if (!log_->running)
            return;
        remote_.reset();
        form_ = nullptr;
        registry_.reset();
        end();
    }

    bool hangs;
    bool stuck = false;

private:
    void end() {
        if (!log_->running)
            return;
        log_->running = false;
        QTimer::singleShot(0, this, [this] {
            const auto handler = ended;
            if (handler)
                handler();
        });
    }

    std::shared_ptr<PlayerLog> log_;
    std::unique_ptr<RecordingFormRegistry> registry_;
    MusicPlayerForm* form_ = nullptr;
    std::unique_ptr<MusicPlayerRemote> remote_;
};

// Starts in-process players, each with its log.
class InProcessPlayers : public ChildPrograms {
public:
    explicit InProcessPlayers(Services& services) : services_(services) {}

    std::unique_ptr<ChildProgram> start(const QString& program, const QStringList& arguments) override {
        if (refuse)
            return nullptr;
        logs.push_back(std::make_shared<PlayerLog>(PlayerLog{program, arguments}));
        auto player = std::make_unique<InProcessPlayer>(services_, logs.back(), hangFromStart);
        last_ = player.get();
        return player;
    }

    // The player started last, while the main program holds it.
    InProcessPlayer* last() const { return last_.data(); }
    const PlayerLog& lastLog() const { return *logs.back(); }

    bool refuse = false;        // the program cannot be started
    bool hangFromStart = false; // the next player never says it is ready
    std::vector<std::shared_ptr<PlayerLog>> logs;

private:
    Services& services_;
    QPointer<InProcessPlayer> last_;
};
