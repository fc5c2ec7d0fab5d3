// A full hardware detection on this machine (the six summary lines and the computer-system block),
// against `lshw -short` and `inxi -b` run in the same process, when they are installed.
// Usage: bench_detection [runs]   (default 50; the external tools run a tenth as often, at least 3 times)
#include "platform/linux/LinuxBackends.h"
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <class Work> double medianMs(int runs, Work work) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(samples);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    QStringList report;
    const auto detect = [&] {
        // A fresh service each run, as a detection in the program gets nothing cached from the last one.
        auto management = makeLinuxManagementService("/");
        report = GetHardwareInfo(management.get(), nullptr);
        report += computerSystemLines(computerSystemText(management.get()).value_or(QString()));
    };
    const double ours = medianMs(runs, detect);
    std::printf("report:\n");
    for (const QString& line : report)
        std::printf("  %s\n", line.toUtf8().constData());
    std::printf("\nfull detection: median %.2f ms over %d runs\n", ours, runs);

    const struct {
        const char* program;
        QStringList arguments;
    } tools[] = {{"lshw", {QStringLiteral("-short")}},
                 {"inxi", {QStringLiteral("-b"), QStringLiteral("-c0")}}};
    for (const auto& tool : tools) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
        if (path.isEmpty()) {
            std::printf("%s: not installed\n", tool.program);
            continue;
        }
        const double theirs = medianMs(std::max(3, runs / 10), [&] {
            QProcess process;
            process.start(path, tool.arguments);
            process.waitForFinished(120000);
        });
        std::printf("%s %s: median %.2f ms (%.1f times ours)\n", tool.program,
                    tool.arguments.join(' ').toUtf8().constData(), theirs, theirs / ours);
    }
    return 0;
}
