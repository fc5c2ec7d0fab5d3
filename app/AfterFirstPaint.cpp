/*
 * Installs a helper object, as the window's child, that watches the window's events. The first
 * paint queues the work for the next turn of the event loop, and a two-second timer queues it in
 * case no paint comes.
 */
#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int unpaintedDelayMs = 2000;

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
        QTimer::singleShot(unpaintedDelayMs, this, &FirstPaintWatch::run);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, &FirstPaintWatch::run);
        return false;
    }

private:
    void run() {
        if (!work_)
            return;
        parent()->removeEventFilter(this);
        // Emptying work_ before running it makes every later trigger (further paints or the timer)
        // return early, so the work runs once.
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        work();
        deleteLater();
    }

    std::function<void()> work_;
};
} // namespace

void runAfterFirstPaint(QWidget* window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}
