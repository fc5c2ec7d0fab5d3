#include "platform/ui/ChildProgram.h"

#include "platform/ui/LineBuffer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>

namespace {
// Long enough for a program to be loaded, never so long that a missing one holds the window up.
constexpr int startWaitMs = 5000;
// A message is a short line: this much without a line end is a child gone wrong, not a message to wait for.
constexpr qsizetype maxPendingBytes = 8 * 1024 * 1024;

class QtChildProgram : public ChildProgram {
public:
    QtChildProgram() : process_(std::make_unique<QProcess>()) {
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Queued: a handler may let go of the program, which must not happen inside QProcess's own signal.
        // Received by context_, so nothing still queued reaches a program that has gone.
        QObject::connect(
            process_.get(), &QProcess::readyReadStandardOutput, &context_, [this] { readLines(); },
            Qt::QueuedConnection);
        QObject::connect(
            process_.get(), &QProcess::finished, &context_, [this] { report(); }, Qt::QueuedConnection);
    }
    ~QtChildProgram() override {
        if (process_->state() == QProcess::NotRunning)
            return;
        process_->kill();
        // Not waited for: its owner has waited as long as it would. The process object goes once the end has
        // come (destroyed before, it would wait for it).
        QProcess* process = process_.release();
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }

    bool start(const QString& program, const QStringList& arguments) {
        process_->start(program, arguments);
        return process_->waitForStarted(startWaitMs);
    }

    void send(const QByteArray& line) override { process_->write(line + '\n'); }
    void kill() override { process_->kill(); }
    void killAfter(int ms) override {
        QProcess* process = process_.get();
        QTimer::singleShot(ms, process, [process] { process->kill(); });
    }
    bool waitForEnd(QDeadlineTimer deadline) override {
        return process_->state() == QProcess::NotRunning ||
               process_->waitForFinished(int(deadline.remainingTime()));
    }

private:
    void readLines() {
        const QByteArray output = process_->readAllStandardOutput();
        if (broken_)
            return;
        buffer_.append(output);
        while (const std::optional<QByteArray> line = buffer_.takeLine())
            call(lineReceived, *line);
        if (buffer_.pending() > maxPendingBytes) {
            // Ended as a hung one is; its end is reported as any other.
            broken_ = true;
            buffer_.clear();
            process_->kill();
        }
    }
    // What it wrote last comes first: "closed" before the end.
    void report() {
        readLines();
        if (!reported_) {
            reported_ = true;
            call(ended);
        }
    }
    // A copy runs: the handler may let go of the program, which resets the one it was called through.
    template <class Handler, class... Arguments>
    static void call(const Handler& handler, Arguments&&... arguments) {
        if (const Handler copy = handler)
            copy(std::forward<Arguments>(arguments)...);
    }

    std::unique_ptr<QProcess> process_;
    QObject context_; // of the connections to the process: gone first, with what is queued for it
    LineBuffer buffer_;
    bool broken_ = false; // wrote too much without a line end: killed, and not read any more
    bool reported_ = false;
};

class QtChildPrograms : public ChildPrograms {
public:
    std::unique_ptr<ChildProgram> start(const QString& program, const QStringList& arguments) override {
        auto child = std::make_unique<QtChildProgram>();
        if (!child->start(program, arguments))
            return nullptr;
        return child;
    }
};
} // namespace

std::shared_ptr<ChildPrograms> makeQtChildPrograms() {
    return std::make_shared<QtChildPrograms>();
}
