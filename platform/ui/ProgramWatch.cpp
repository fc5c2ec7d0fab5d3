#include "platform/ui/ProgramWatch.h"

#include "platform/Logging.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace {
// Often enough that a failure shows as soon as the program has said so; each look costs one system call.
constexpr int lookIntervalMs = 25;

// The last line the program printed, which usually says why it failed.
QString lastLine(const std::string& output) {
    const QStringList lines = QString::fromStdString(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.constLast().trimmed().left(200);
}

void trace(const WatchedProgram::State& state) {
    if (!state.ended)
        qCDebug(lcCommands, "watched program still runs: taken as started");
    else if (state.exitCode == 0)
        qCDebug(lcCommands, "watched program ended with exit code 0");
    else
        qCWarning(lcCommands, "watched program ended with exit code %d: %s", state.exitCode,
                  qUtf8Printable(lastLine(state.output)));
}
} // namespace

void watchProgram(std::unique_ptr<WatchedProgram> program, std::chrono::milliseconds bound, QObject* context,
                  std::function<void(const WatchedProgram::State&)> done) {
    const WatchedProgram::State now = program->state();
    if (now.ended) {
        trace(now);
        done(now);
        return;
    }
    auto* look = new QTimer(context);
    look->setInterval(lookIntervalMs);
    const QDeadlineTimer deadline(bound);
    std::shared_ptr<WatchedProgram> watched(std::move(program));
    QObject::connect(look, &QTimer::timeout, look, [look, watched, deadline, done = std::move(done)] {
        const WatchedProgram::State state = watched->state();
        if (!state.ended && !deadline.hasExpired())
            return;
        look->stop();
        look->deleteLater();
        trace(state);
        done(state);
    });
    look->start();
}
