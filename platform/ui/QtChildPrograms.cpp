#include "platform/ui/ChildProgram.h"

#include "platform/ui/LineBuffer.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {
// Long enough for a program to be loaded, never so long that a missing one holds the window up.
constexpr int startWaitMs = 5000;
// A message is a short line: this much without a line end is a child gone wrong, not a message to wait for.
constexpr qsizetype maxPendingBytes = 8 * 1024 * 1024;

class QtChildProgram : public ChildProgram {
public:
    QtChildProgram() {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Queued: a handler may let go of the program, which must not happen inside QProcess's own signal.
        QObject::connect(
            &process_, &QProcess::readyReadStandardOutput, &process_, [this] { readLines(); },
            Qt::QueuedConnection);
        QObject::connect(
            &process_, &QProcess::finished, &process_, [this] { report(); }, Qt::QueuedConnection);
    }
    ~QtChildProgram() override {
        process_.disconnect();
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(startWaitMs);
        }
    }

    bool start(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        return process_.waitForStarted(startWaitMs);
    }

    void send(const QByteArray& line) override { process_.write(line + '\n'); }
    void kill() override { process_.kill(); }
    void killAfter(int ms) override {
        QTimer::singleShot(ms, &process_, [this] { process_.kill(); });
    }
    bool waitForEnd(int ms) override {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
    }

private:
    void readLines() {
        const QByteArray output = process_.readAllStandardOutput();
        if (broken_)
            return;
        buffer_.append(output);
        while (std::optional<QByteArray> line = buffer_.takeLine()) {
            if (line->endsWith('\r'))
                line->chop(1);
            if (lineReceived)
                lineReceived(*line);
        }
        if (buffer_.pending() > maxPendingBytes) {
            // Ended as a hung one is; its end is reported as any other.
            broken_ = true;
            buffer_.clear();
            process_.kill();
        }
    }
    // What it wrote last comes first: "closed" before the end.
    void report() {
        readLines();
        if (!reported_ && ended) {
            reported_ = true;
            ended();
        }
    }

    QProcess process_;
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
