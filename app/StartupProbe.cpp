/*
 * Attaches a one-shot timestamp print to a window's first paint. Nothing is attached for an empty
 * mode, and only the exact mode "exit" quits afterwards.
 */
#include "app/StartupProbe.h"

#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <cstdio>

void installStartupProbe(QWidget* window, const QByteArray& mode) {
    if (mode.isEmpty())
        return;
    runAfterFirstPaint(window, [exitAfter = mode == "exit"] {
        // Qt's monotonic clock, the one the measuring side reads too.
        std::printf("first-paint %lld\n",
                    static_cast<long long>(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
        // Flushed so that a reader on a pipe gets the line before any exit.
        std::fflush(stdout);
        if (exitAfter)
            QCoreApplication::exit(0);
    });
}
