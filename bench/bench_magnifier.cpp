// Magnifier figures on the real X11 backend. Run under an X server of its own:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_magnifier [rounds] [seconds per round]
// 1. One capture-and-zoom pass at a 400 x 300 view, timed in this process.
// 2. Processor use of the open magnifier against xzoom magnifying the same 200 x 150 area twice. The
//    magnifier runs alone in a process of its own (this program started again with --magnifier); both
//    processes run side by side and each round reads both processor clocks over the same stretch of time.
//    Rounds with a still cursor and rounds with the cursor moved every 50 ms alternate. The cursor is moved
//    through XTest, as a pointing device moves it.
#include "bench/RatioReport.h"
#include "forms/FormRegistry.h"
#include "platform/ui/Services.h"
#include "utilities/magnifier/MagnifierForm.h"
#include "utilities/magnifier/MagnifierWindow.h"
#include "utilities/magnifier/ZoomView.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {
// The magnified area: 200 x 150 around this point, away from both magnifier windows.
const QPoint centre(900, 600);
const QSize viewSize(400, 300);
constexpr int movePeriodMs = 50;

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

// Opens the magnifier with the real services, its view 400 x 300 at the screen's top left.
MagnifierWindow* openMagnifier(FormRegistry& forms, Services& services) {
    forms.quitWhenEmpty = [] {};
    forms.add(makeMagnifierForm(services, forms));
    auto* form = forms.get<MagnifierForm>(QStringLiteral("放大镜"));
    if (!form || !form->showModeless())
        return nullptr;
    MagnifierWindow* window = form->widget();
    window->move(0, 0);
    window->resize(viewSize.width(), viewSize.height() + window->hsbZoom->height());
    if (!QTest::qWaitForWindowExposed(window) || window->picZoom->size() != viewSize)
        return nullptr;
    return window;
}

Services nativeServices() {
    Services services;
    services.os = makeNativeOsServices(QCoreApplication::applicationDirPath().toStdString());
    services.ui = makeQtUiServices();
    return services;
}

// --- one pass, timed in this process

void passes(MagnifierWindow* window, int percent, bool grid, const char* label) {
    window->hsbZoom->setValue(percent);
    window->chkGrid->setChecked(grid);
    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < 320; ++i) {
        // Alternate between two points, so that every pass captures and draws.
        const QPoint cursor = centre + QPoint(i % 2, 0);
        clock.start();
        window->MagnifyAt(cursor);
        window->picZoom->repaint(); // the pass ends with the view on the screen
        if (i >= 20)                // warm-up passes are not counted
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("  %-34s median %.3f ms, p90 %.3f ms, min %.3f ms (%zu passes)\n", label,
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 0), times.size());
}

void captureOnly(ScreenCapture& capture) {
    CapturedImage image;
    std::vector<double> times;
    QElapsedTimer clock;
    int failures = 0;
    for (int i = 0; i < 320; ++i) {
        clock.start();
        failures += capture.capture(centre.x() - 100, centre.y() - 75, 200, 150, image) ? 0 : 1;
        if (i >= 20)
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("  %-34s median %.3f ms, p90 %.3f ms, %d failed\n", "  of which capture 200x150+cursor",
                percentile(times, 0.5), percentile(times, 0.9), failures);
}

bool passTable() {
    Services services = nativeServices();
    FormRegistry forms;
    MagnifierWindow* window = services.os.screenCapture ? openMagnifier(forms, services) : nullptr;
    if (!window) {
        std::printf("the magnifier did not come up with a 400x300 view\n");
        return false;
    }
    window->tmrZoom->stop();
    window->Timer1->stop();
    std::printf("One pass (capture, cursor, stretch, grid, repaint) at a 400x300 view:\n");
    passes(window, 200, false, "200%, no grid (200x150 source)");
    captureOnly(*services.os.screenCapture);
    passes(window, 300, true, "300%, grid (134x100 source)");
    passes(window, 1000, true, "1000%, grid (40x30 source)");
    passes(window, 25, false, "25% (1600x1200 source)");
    forms.get<MagnifierForm>(QStringLiteral("放大镜"))->unload();
    return true;
}

// --- processor use side by side

double cpuSecondsOf(qint64 pid) {
    clockid_t clock{};
    timespec now{};
    if (clock_getcpuclockid(pid_t(pid), &clock) != 0 || clock_gettime(clock, &now) != 0)
        return -1;
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A picture under the magnified area, so that a moved cursor shows other pixels, as on a real desktop.
std::unique_ptr<QLabel> showBackdrop() {
    QImage picture(360, 300, QImage::Format_RGB32);
    QRandomGenerator random(13);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    auto backdrop = std::make_unique<QLabel>();
    backdrop->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    backdrop->setPixmap(QPixmap::fromImage(picture));
    backdrop->setGeometry(QRect(centre - QPoint(180, 150), picture.size()));
    backdrop->show();
    if (!QTest::qWaitForWindowExposed(backdrop.get()))
        return nullptr;
    return backdrop;
}

// Starts a program and waits until it has settled; null when it cannot start.
// With readyLine, waits for the program to print a line starting with "ready" and keeps that line.
std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments,
                                       QByteArray* readyLine) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    if (!process->waitForStarted())
        return nullptr;
    if (readyLine) {
        if (!process->waitForReadyRead(10000))
            return nullptr;
        *readyLine = process->readLine().trimmed();
        if (!readyLine->startsWith("ready"))
            return nullptr;
    }
    QTest::qWait(1000);
    return process;
}

// Moves the pointer through the X server's device path, which is what a mouse does.
class Pointer {
public:
    Pointer() : display_(XOpenDisplay(nullptr)) {}
    ~Pointer() {
        if (display_)
            XCloseDisplay(display_);
    }
    bool usable() const {
        int event = 0, error = 0, major = 0, minor = 0;
        return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
    }
    void moveTo(QPoint at) {
        XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
        XFlush(display_);
    }
    // As a program places the pointer: no device motion.
    void warpTo(QPoint at) {
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, at.x(), at.y());
        XFlush(display_);
    }
    QByteArray windowName(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* name = nullptr;
        XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 256, False,
                           AnyPropertyType, &type, &format, &items, &left, &name);
        const QByteArray copy(reinterpret_cast<const char*>(name), name ? qsizetype(items) : 0);
        XFree(name);
        return copy;
    }

private:
    Display* display_;
};

// Runs the events of this process for a while; with a pointer, moves it every 50 ms around the centre.
void spend(int ms, Pointer* moving) {
    static const QPoint path[] = {{0, 0}, {6, 2}, {9, 7}, {5, 11}, {-1, 9}, {-6, 4}, {-4, -3}, {2, -5}};
    static size_t step = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 next = 0;
    while (clock.elapsed() < ms) {
        if (moving && clock.elapsed() >= next) {
            moving->moveTo(centre + path[step++ % std::size(path)]);
            next += movePeriodMs;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// Processor use of each process over one round, in % of a core.
std::vector<double> measure(const std::vector<qint64>& processes, int seconds, Pointer* moving) {
    spend(400, moving); // settled into the round's kind of motion
    std::vector<double> before;
    for (qint64 pid : processes)
        before.push_back(cpuSecondsOf(pid));
    QElapsedTimer wall;
    wall.start();
    spend(seconds * 1000, moving);
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    std::vector<double> use;
    for (size_t i = 0; i < processes.size(); ++i)
        use.push_back((cpuSecondsOf(processes[i]) - before[i]) / elapsed * 100);
    return use;
}

// How soon the caption shows a pointer that a program warped (no device motion: found by the periodic
// check) and one that a device moved.
void captionDelays(Pointer& pointer, Window magnifier) {
    std::vector<double> warped, moved;
    QRandomGenerator random(7);
    for (int i = 0; i < 15; ++i)
        for (const bool warp : {true, false}) {
            const QPoint to = centre + QPoint(i % 2 ? 40 : -40, warp ? 30 : -30);
            const QByteArray before = pointer.windowName(magnifier);
            QElapsedTimer clock;
            clock.start();
            warp ? pointer.warpTo(to) : pointer.moveTo(to);
            while (pointer.windowName(magnifier) == before && clock.elapsed() < 2000)
                QThread::usleep(500);
            (warp ? warped : moved).push_back(double(clock.nsecsElapsed()) / 1e6);
            QThread::msleep(100 + random.bounded(200)); // at any point of the periodic check
        }
    std::printf("Caption showing the moved pointer (%zu moves each):\n", warped.size());
    printSpread("after a warp (XWarpPointer)", warped, "ms");
    printSpread("after a device move (XTest)", moved, "ms");
}

int sideBySide(int rounds, int seconds) {
    if (QStandardPaths::findExecutable(QStringLiteral("xzoom")).isEmpty()) {
        std::printf("\nxzoom is NOT installed, so the processor use was NOT measured: "
                    "`bash scripts/deps.sh --bench` installs it.\n");
        return 0;
    }
    Pointer pointer;
    if (!pointer.usable()) {
        std::printf("\nthe X server has no XTest: the processor use was NOT measured\n");
        return 1;
    }
    pointer.moveTo(centre);
    const QString source = QStringLiteral("%1x%2+%3+%4")
                               .arg(viewSize.width() / 2)
                               .arg(viewSize.height() / 2)
                               .arg(centre.x() - viewSize.width() / 4)
                               .arg(centre.y() - viewSize.height() / 4);
    const QString self = QCoreApplication::applicationFilePath();
    QByteArray magnifierReady, timersReady, captionsReady;
    const auto magnifier = startProgram(self, {QStringLiteral("--magnifier")}, &magnifierReady);
    const auto timers = startProgram(self, {QStringLiteral("--timers-only")}, &timersReady);
    const auto captions = startProgram(self, {QStringLiteral("--timers-and-captions")}, &captionsReady);
    const auto xzoom =
        startProgram(QStringLiteral("xzoom"),
                     {QStringLiteral("-source"), source, QStringLiteral("-mag"), QStringLiteral("2"),
                      QStringLiteral("-geometry"), QStringLiteral("+0+560")},
                     nullptr);
    if (!magnifier || !timers || !captions || !xzoom) {
        std::printf("\nthe magnifier, a timer window or xzoom did not start\n");
        return 1;
    }
    std::printf("\nProcessor use, %d interleaved rounds of %d s each, all processes over the same time:\n",
                rounds, seconds);
    const std::vector<qint64> processes{magnifier->processId(), xzoom->processId(), timers->processId(),
                                        captions->processId()};
    RatioReport still("open magnifier, cursor still");
    RatioReport moving("open magnifier, cursor moved every 50 ms (XTest)");
    RatioReport stillTimers(
        "for comparison, cursor still: a Qt window that only runs a 10 ms and a 100 ms timer");
    RatioReport movingTimers("for comparison, cursor moving: the same window");
    RatioReport movingCaptions("for comparison, cursor moving: the same window writing 20 captions a second");
    // The floor while the caption follows the pointer: a bare window writing the same captions as often.
    RatioReport movingOverFloor(
        "open magnifier, cursor moved every 50 ms, against the window writing captions");
    for (int round = 0; round < rounds; ++round) {
        pointer.moveTo(centre);
        const std::vector<double> stillRound = measure(processes, seconds, nullptr);
        still.add(stillRound[0], stillRound[1]);
        stillTimers.add(stillRound[2], stillRound[1]);
        const std::vector<double> movingRound = measure(processes, seconds, &pointer);
        moving.add(movingRound[0], movingRound[1]);
        movingTimers.add(movingRound[2], movingRound[1]);
        movingCaptions.add(movingRound[3], movingRound[1]);
        movingOverFloor.add(movingRound[0], movingRound[3]);
    }
    const QByteArray xzoomLabel = QStringLiteral("xzoom -source %1 -mag 2").arg(source).toUtf8();
    const char* unit = "% of a core";
    still.print("magnifier, 400x300 view at 200%", xzoomLabel.constData(), unit, 2);
    moving.print("magnifier, 400x300 view at 200%", xzoomLabel.constData(), unit, 3);
    stillTimers.print("timers only", xzoomLabel.constData(), unit, 2);
    movingTimers.print("timers only", xzoomLabel.constData(), unit, 3);
    movingCaptions.print("timers and captions", xzoomLabel.constData(), unit, 3);
    movingOverFloor.print("magnifier, 400x300 view at 200%", "timers and captions", unit, 1.5);
    captionDelays(pointer, Window(magnifierReady.mid(6).toULongLong()));
    for (QProcess* process : {magnifier.get(), timers.get(), captions.get(), xzoom.get()}) {
        process->kill();
        process->waitForFinished();
    }
    return 0;
}

// For comparison: a Qt window that runs timers of the magnifier's intervals (10 and 100 ms) and does nothing
// when they fire; with captions, it writes a new caption on every fifth tick, as the magnifier does while the
// pointer moves every 50 ms.
int timersOnly(bool captions) {
    QWidget window;
    window.setGeometry(QRect(QPoint(420, captions ? 350 : 0), viewSize));
    window.show();
    QTimer caption, zoom;
    int ticks = 0;
    QObject::connect(&caption, &QTimer::timeout, &window, [&] {
        if (captions && ++ticks % 5 == 0)
            window.setWindowTitle(
                QStringLiteral("坐标值（%1,%2）   青禾软件").arg(ticks % 680).arg(ticks % 650));
    });
    caption.start(10);
    zoom.start(100);
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// The magnifier alone, as the program shows it, until it is ended.
int magnifierOnly() {
    Services services = nativeServices();
    FormRegistry forms;
    MagnifierWindow* window = services.os.screenCapture ? openMagnifier(forms, services) : nullptr;
    if (!window)
        return 1;
    std::printf("ready %llu\n", static_cast<unsigned long long>(window->winId()));
    std::fflush(stdout);
    return QApplication::exec();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--magnifier"))
        return magnifierOnly();
    if (arguments.value(1) == QLatin1String("--timers-only"))
        return timersOnly(false);
    if (arguments.value(1) == QLatin1String("--timers-and-captions"))
        return timersOnly(true);
    const int rounds = std::max(1, arguments.value(1, QStringLiteral("15")).toInt());
    const int seconds = std::max(1, arguments.value(2, QStringLiteral("3")).toInt());
    QCursor::setPos(centre);
    const std::unique_ptr<QLabel> backdrop = showBackdrop();
    if (!backdrop || !passTable())
        return 1;
    return sideBySide(rounds, seconds);
}
