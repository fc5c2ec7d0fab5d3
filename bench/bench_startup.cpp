// Start-up figures of the real program: time from process start to the main window's first paint,
// resident memory after start, and the idle program's processor use while its clock ticks.
// Run under an X server (scripts/bench.sh uses Xvfb):  bench_startup <path/to/qinghe-toolbox> [runs]
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
// The clock the program's first-paint report reads.
long long monotonicNs() {
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QProcessEnvironment environment(const char* probe) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (probe)
        env.insert(QStringLiteral("QINGHE_FIRST_PAINT_REPORT"), QString::fromLatin1(probe));
    return env;
}

double firstPaintMs(const QString& program) {
    QProcess process;
    process.setProcessEnvironment(environment("exit"));
    const long long started = monotonicNs();
    process.start(program, {});
    process.waitForFinished(30000);
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("first-paint ");
    if (at < 0)
        return -1;
    const long long painted = out.mid(at + 12).trimmed().split('\n').first().toLongLong();
    return (painted - started) / 1e6;
}

long long procField(qint64 pid, const char* file, const QByteArray& key) {
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    stat.open(QIODevice::ReadOnly);
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime + stime
}

void measure(const QString& program, const char* label, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(firstPaintMs(program));
    const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
    std::printf("%-26s first paint: median %.1f ms (min %.1f, max %.1f, %d runs)\n", label, median(times),
                *lo, *hi, runs);

    QProcess process;
    process.setProcessEnvironment(environment(nullptr));
    process.start(program, {});
    process.waitForStarted();
    QThread::sleep(3);
    const long long rssKb = procField(process.processId(), "status", "VmRSS:");
    const long long before = cpuTicks(process.processId());
    const int idleSeconds = 20;
    QThread::sleep(idleSeconds);
    const long long after = cpuTicks(process.processId());
    const double cpuPercent = 100.0 * (after - before) / sysconf(_SC_CLK_TCK) / idleSeconds;
    std::printf("%-26s resident after start: %.1f MB; idle processor use over %d s: %.2f %% of a core\n",
                label, rssKb / 1024.0, idleSeconds, cpuPercent);
    process.kill();
    process.waitForFinished();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup <qinghe-toolbox> [runs]\n");
        return 2;
    }
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int runs = argc > 2 ? atoi(argv[2]) : 15;
    measure(program, "with the data folder", runs);

    // The same executable alone in a folder: no background, skin or report.
    QTemporaryDir bare;
    const QString copy = bare.filePath(QStringLiteral("qinghe-toolbox"));
    QFile::copy(program, copy);
    measure(copy, "without the data folder", runs);
    return 0;
}
