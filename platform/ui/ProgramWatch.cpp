#include "platform/ui/ProgramWatch.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace {
// Often enough that a failure shows as soon as the program has said so; each look costs one system call.
constexpr int lookIntervalMs = 25;
} // namespace

void watchProgram(std::unique_ptr<WatchedProgram> program, std::chrono::milliseconds bound, QObject* context,
                  std::function<void(const WatchedProgram::State&)> done) {
    const WatchedProgram::State now = program->state();
    if (now.ended) {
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
        done(state);
    });
    look->start();
}
