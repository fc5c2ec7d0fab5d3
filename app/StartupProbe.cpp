#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QObject* parent, bool exitAfter) : QObject(parent), exitAfter_(exitAfter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Reported after the paint event has been handled and flushed.
            QTimer::singleShot(0, qApp, [exitAfter = exitAfter_] {
                // Qt's monotonic clock, the one the measuring side reads too.
                std::printf(
                    "first-paint %lld\n",
                    static_cast<long long>(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
                std::fflush(stdout);
                if (exitAfter)
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool exitAfter_;
};
} // namespace

void installStartupProbe(QWidget* window, const QByteArray& mode) {
    if (mode.isEmpty())
        return;
    window->installEventFilter(new FirstPaintProbe(window, mode == "exit"));
}
