// Magnifier figures on the real X11 backend: one capture-and-zoom pass at a 400 x 300 view, the processor
// use of the open window while the cursor stands still, and, in the same run, the processor use of xzoom
// magnifying the same area at the same zoom.
// Run under an X server of its own:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_magnifier [seconds]
#include "forms/FormRegistry.h"
#include "platform/ui/Services.h"
#include "utilities/magnifier/MagnifierForm.h"
#include "utilities/magnifier/MagnifierWindow.h"
#include "utilities/magnifier/ZoomView.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
const QPoint stillCursor(640, 512);

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

// Processor seconds of this process so far.
double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Processor seconds of another process so far (utime + stime from /proc).
double cpuSecondsOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

void passes(MagnifierWindow* window, int percent, bool grid, const char* label) {
    window->hsbZoom->setValue(percent);
    window->chkGrid->setChecked(grid);
    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < 320; ++i) {
        clock.start();
        window->MagnifyAt(stillCursor);
        window->picZoom->repaint(); // the pass ends with the view on the screen
        if (i >= 20)                // warm-up passes are not counted
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%-34s median %.3f ms, p90 %.3f ms, min %.3f ms (%zu passes)\n", label,
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 0), times.size());
}

void captureOnly(ScreenCapture& capture) {
    CapturedImage image;
    std::vector<double> times;
    QElapsedTimer clock;
    int failures = 0;
    for (int i = 0; i < 320; ++i) {
        clock.start();
        failures += capture.capture(stillCursor.x() - 100, stillCursor.y() - 75, 200, 150, image) ? 0 : 1;
        if (i >= 20)
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%-34s median %.3f ms, p90 %.3f ms, %d failed\n", "  of which capture 200x150+cursor",
                percentile(times, 0.5), percentile(times, 0.9), failures);
}

double magnifierCpuPercent(int seconds) {
    const double before = ownCpuSeconds();
    QTest::qWait(seconds * 1000); // the window's own timers run
    return (ownCpuSeconds() - before) / seconds * 100;
}

void xzoomCpu(int seconds) {
    if (QStandardPaths::findExecutable(QStringLiteral("xzoom")).isEmpty()) {
        std::printf("xzoom                              not installed\n");
        return;
    }
    // The same source rectangle as the magnifier's at 200%, enlarged twice, default frame delay.
    QProcess xzoom;
    xzoom.start(QStringLiteral("xzoom"),
                {QStringLiteral("-source"),
                 QStringLiteral("200x150+%1+%2").arg(stillCursor.x() - 100).arg(stillCursor.y() - 75),
                 QStringLiteral("-mag"), QStringLiteral("2")});
    if (!xzoom.waitForStarted()) {
        std::printf("xzoom                              did not start\n");
        return;
    }
    QTest::qWait(1000); // settled
    const double before = cpuSecondsOf(xzoom.processId());
    QTest::qWait(seconds * 1000);
    const double after = cpuSecondsOf(xzoom.processId());
    std::printf("%-34s %.2f %% of a core (counted in %.0f ms ticks)\n", "xzoom, same area at 200%",
                (after - before) / seconds * 100, 1000.0 / double(sysconf(_SC_CLK_TCK)));
    xzoom.kill();
    xzoom.waitForFinished();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    Services services;
    services.os = makeNativeOsServices(QCoreApplication::applicationDirPath().toStdString());
    services.ui = makeQtUiServices();
    if (!services.os.screenCapture) {
        std::printf("no screen capture on this platform\n");
        return 1;
    }
    FormRegistry forms;
    forms.quitWhenEmpty = [] {};
    forms.add(makeMagnifierForm(services, forms));
    auto* form = forms.get<MagnifierForm>(QStringLiteral("放大镜"));
    if (!form || !form->showModeless())
        return 1;
    MagnifierWindow* window = form->widget();
    window->move(0, 0);
    window->resize(400, 300 + window->hsbZoom->height());
    if (!QTest::qWaitForWindowExposed(window) || window->picZoom->size() != QSize(400, 300)) {
        std::printf("the view did not come up at 400x300\n");
        return 1;
    }
    QCursor::setPos(stillCursor);
    QTest::qWait(200);

    std::printf("One pass (capture, cursor, stretch, grid, repaint) at a 400x300 view:\n");
    passes(window, 200, false, "  200%, no grid (200x150 source)");
    captureOnly(*services.os.screenCapture);
    passes(window, 300, true, "  300%, grid (134x100 source)");
    passes(window, 1000, true, "  1000%, grid (40x30 source)");
    passes(window, 25, false, "  25% (1600x1200 source)");

    std::printf("\nProcessor use with a still cursor, %d s each:\n", seconds);
    window->hsbZoom->setValue(200);
    window->chkGrid->setChecked(false);
    std::printf("%-34s %.2f %% of a core\n", "magnifier, 400x300 view at 200%", magnifierCpuPercent(seconds));
    form->hide(); // its timers stop
    xzoomCpu(seconds);
    form->unload();
    return 0;
}
