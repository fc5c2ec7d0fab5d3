// Start-up of the real program against a minimal Qt Widgets window, side by side in the same run: time from
// process start to the first paint of the main window, and resident and private dirty memory 3 s after start.
// The minimal window is this program itself, started with --minimal-window: a QApplication and one plain
// window of the main window's size holding one Chinese label, with the same first-paint probe.
// Run under an X server (scripts/bench.sh uses Xvfb):  bench_startup <path/to/qinghe-toolbox> [rounds]
// The Windows program under wine against this bench's own Windows build beside it, first paint only:
//   bench_startup --wine <folder of qinghe-toolbox.exe and bench_startup.exe> [rounds]
#include "app/StartupProbe.h"
#include "bench/RatioReport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {
// The clock the first-paint probe reads.
long long monotonicNs() {
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

struct Command {
    QString program;
    QStringList arguments;
    // A Windows program under wine reports the time on Windows' clock, not on this one.
    bool underWine = false;
};

QProcessEnvironment environment(const char* probe) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QINGHE_FIRST_PAINT_REPORT"));
    if (probe)
        env.insert(QStringLiteral("QINGHE_FIRST_PAINT_REPORT"), QString::fromLatin1(probe));
    return env;
}

// Milliseconds from just before the process is started to its first paint; -1 when it reported none. Under
// wine the moment the report's line arrives here counts; a Linux program's own figure is on this clock.
double firstPaintMs(const Command& command) {
    QProcess process;
    process.setProcessEnvironment(environment("exit"));
    const QDeadlineTimer deadline(30000);
    const long long started = monotonicNs();
    process.start(command.program, command.arguments);
    QByteArray out;
    qsizetype at = -1;
    long long arrived = 0;
    while (process.waitForReadyRead(int(deadline.remainingTime()))) {
        out += process.readAllStandardOutput();
        at = out.indexOf("first-paint ");
        if (at >= 0 && out.indexOf('\n', at) >= 0) {
            arrived = monotonicNs();
            break;
        }
    }
    process.waitForFinished(int(deadline.remainingTime()));
    if (arrived == 0)
        return -1;
    const long long painted =
        command.underWine ? arrived : out.mid(at + 12).trimmed().split('\n').first().toLongLong();
    return double(painted - started) / 1e6;
}

// A figure of the process's /proc file that /proc gives in kB ("VmRSS:" of status), in MB.
double procFigureMb(qint64 pid, const char* file, const QByteArray& key) {
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!proc.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : proc.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Resident memory counts the mapped font files too, page cache the system shares and can drop; private
// dirty memory is what the process alone holds.
struct Memory {
    double resident = -1, privateDirty = -1;
};

Memory memoryOf(qint64 pid) {
    return {procFigureMb(pid, "status", "VmRSS:"), procFigureMb(pid, "smaps_rollup", "Private_Dirty:")};
}

// Both started together, read together after 3 s: memory does not depend on the other's timing.
std::pair<Memory, Memory> memoryAfterStart(const Command& ours, const Command& reference) {
    QProcess a, b;
    a.setProcessEnvironment(environment(nullptr));
    b.setProcessEnvironment(environment(nullptr));
    a.start(ours.program, ours.arguments);
    b.start(reference.program, reference.arguments);
    a.waitForStarted();
    b.waitForStarted();
    QThread::sleep(3);
    const std::pair result{memoryOf(a.processId()), memoryOf(b.processId())};
    for (QProcess* process : {&a, &b}) {
        process->kill();
        process->waitForFinished();
    }
    return result;
}

int roundsFrom(int argc, char** argv, int at) {
    return argc > at ? std::max(1, atoi(argv[at])) : 15;
}

void compareFirstPaint(const Command& ours, const Command& minimal, int rounds, const char* oursLabel,
                       const char* minimalLabel) {
    // One unmeasured start of each fills the file cache.
    firstPaintMs(ours);
    firstPaintMs(minimal);
    RatioReport paint("process start to first paint of the main window");
    for (int round = 0; round < rounds; ++round) {
        // Alternating which goes first keeps a slow moment of the machine from landing on one side only.
        const bool oursFirst = round % 2 == 0;
        const double first = firstPaintMs(oursFirst ? ours : minimal);
        const double second = firstPaintMs(oursFirst ? minimal : ours);
        if (first < 0 || second < 0) {
            std::fprintf(stderr, "round %d: a program reported no first paint; round left out\n", round + 1);
            continue;
        }
        paint.add(oursFirst ? first : second, oursFirst ? second : first);
    }
    paint.print(oursLabel, minimalLabel, "ms", 1.5);
}

int minimalWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(618, 487); // the main window's size at 96 dpi
    // One line of Chinese, as every window of the program shows: the face that draws it is part of the
    // cost of any window here.
    auto* label = new QLabel(QStringLiteral("青禾工具箱"), &window);
    label->move(20, 20);
    installStartupProbe(&window, qgetenv("QINGHE_FIRST_PAINT_REPORT"));
    window.show();
    return app.exec();
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--minimal-window") == 0)
        return minimalWindow(argc, argv);
    QCoreApplication app(argc, argv);
    const bool underWine = argc > 1 && std::strcmp(argv[1], "--wine") == 0;
    if (argc < (underWine ? 3 : 2)) {
        std::fprintf(stderr,
                     "usage: bench_startup <qinghe-toolbox> [rounds]\n"
                     "       bench_startup --wine <folder of qinghe-toolbox.exe and bench_startup.exe> "
                     "[rounds]\n");
        return 2;
    }
    if (underWine) {
        // Both started the same way, by wine's loader, in whatever prefix and display the caller set up.
        const QString folder = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
        const QString wine = QStringLiteral("wine");
        const Command ours{wine, {folder + QStringLiteral("/qinghe-toolbox.exe")}, true};
        const Command minimal{
            wine, {folder + QStringLiteral("/bench_startup.exe"), QStringLiteral("--minimal-window")}, true};
        compareFirstPaint(ours, minimal, roundsFrom(argc, argv, 3), "qinghe-toolbox.exe under wine",
                          "minimal Qt window under wine");
        return 0;
    }
    const Command ours{QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(), {}};
    const Command minimal{QCoreApplication::applicationFilePath(), {QStringLiteral("--minimal-window")}};
    const int rounds = roundsFrom(argc, argv, 2);
    compareFirstPaint(ours, minimal, rounds, "qinghe-toolbox", "minimal Qt window");

    RatioReport resident("resident memory 3 s after start");
    RatioReport privateDirty("private dirty memory 3 s after start");
    for (int round = 0; round < rounds; ++round) {
        const auto [mine, reference] = memoryAfterStart(ours, minimal);
        resident.add(mine.resident, reference.resident);
        privateDirty.add(mine.privateDirty, reference.privateDirty);
    }
    resident.print("qinghe-toolbox", "minimal Qt window", "MB", 1.3);
    privateDirty.print("qinghe-toolbox", "minimal Qt window", "MB", 2.5);
    return 0;
}
