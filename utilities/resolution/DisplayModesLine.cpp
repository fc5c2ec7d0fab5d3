/*
 * Sends display reads and changes either straight to the service or onto a one-thread pool. On the
 * pool, onLine runs the work and hands its result back through a QFutureWatcher owned by the
 * context. read also starts a deadline timer, and a shared flag lets only the first of reading and
 * timeout reach done.
 */
#include "utilities/resolution/DisplayModesLine.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>

namespace {

DisplayReading readNow(DisplayModes& modes) {
    DisplayReading reading;
    reading.answered = modes.read();
    // An unanswered read returns with size invalid and modeKnown false.
    if (!reading.answered)
        return reading;
    int width = 0, height = 0;
    if (modes.currentSize(width, height))
        reading.size = QSize(width, height);
    reading.modeKnown = modes.currentMode(reading.mode);
    return reading;
}

// Runs work on the line; done gets its result on the context's thread, unless the context has gone.
template <class Result>
void onLine(QThreadPool& line, QObject* context, std::function<Result()> work,
            std::function<void(const Result&)> done) {
    auto promise = std::make_shared<QPromise<Result>>();
    // Because the watcher is owned by context, destroying the context first takes the watcher with
    // it, so done is never called.
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(promise->future());
    line.start([promise, work = std::move(work)] {
        promise->start();
        promise->addResult(work());
        promise->finish();
    });
}

} // namespace

DisplayModesLine::DisplayModesLine() {
    line_.setMaxThreadCount(1); // one call at a time: a service holds one reading
}

DisplayModesLine::~DisplayModesLine() {
    line_.waitForDone();
}

void DisplayModesLine::read(std::shared_ptr<DisplayModes> modes, std::chrono::milliseconds deadline,
                            QObject* context, std::function<void(const DisplayReading&)> done) {
    if (!modes) {
        done(DisplayReading{});
        return;
    }
    if (!modes->asksOtherPrograms()) {
        done(readNow(*modes));
        return;
    }
    // Whichever comes first, the reading or the deadline, is the answer.
    auto answered = std::make_shared<bool>(false);
    // Both the pool result and the timer call copies of this lambda, which share one flag. For
    // example, with a 3000 ms deadline a reading arriving at 4 s is dropped.
    auto once = [answered, done = std::move(done)](const DisplayReading& reading) {
        if (*answered)
            return;
        *answered = true;
        done(reading);
    };
    onLine<DisplayReading>(
        line_, context, [modes] { return readNow(*modes); }, once);
    QTimer::singleShot(deadline, context, [once] { once(DisplayReading{false, {}, false, {}}); });
}

void DisplayModesLine::change(std::shared_ptr<DisplayModes> modes, const DisplayModeRequest& request,
                              uint32_t flags, QObject* context,
                              std::function<void(const DisplayChangeResult&)> done) {
    // Here the change runs on the caller's thread, and done is called before change returns.
    if (!modes->asksOtherPrograms()) {
        done(modes->change(request, flags));
        return;
    }
    onLine<DisplayChangeResult>(
        line_, context, [modes, request, flags] { return modes->change(request, flags); }, std::move(done));
}
