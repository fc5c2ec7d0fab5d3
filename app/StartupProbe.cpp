#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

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
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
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

void installStartupProbe(QWidget* window) {
    const QByteArray mode = qgetenv("QINGHE_FIRST_PAINT_REPORT");
    if (mode.isEmpty())
        return;
    window->installEventFilter(new FirstPaintProbe(window, mode == "exit"));
}
