// Hardware detection figures (the six summary lines and the computer-system block):
// - on this machine, against `lshw -short` and `inxi -b` run in the same process, when they are installed;
// - on a synthetic machine of 64 PCI devices (16 graphics cards, 48 wired network ports) that only the PCI
//   ID list names: a sysfs-like tree in a temporary folder with a copy of this machine's pci.ids and no
//   udev database, so every device is looked up in the list.
// Usage: bench_detection [runs]   (default 50; the synthetic machine runs a fifth as often, the external
// tools a tenth, each at least 3 times)
#include "platform/linux/LinuxBackends.h"
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const int syntheticGraphicsCards = 16;
const int syntheticNetworkPorts = 48;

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

// A fresh service each run, as a detection in the program gets nothing cached from the last one.
QStringList detect(const std::string& root) {
    auto management = makeLinuxManagementService(root);
    return GetHardwareInfo(management.get(), nullptr) +
           computerSystemLines(computerSystemText(management.get()).value_or(QString()));
}

struct PciId {
    unsigned vendor, device;
};

// Devices spread evenly over the whole list, vendors from the first to the last.
std::vector<PciId> idsSpreadOver(const QByteArray& list, size_t count) {
    static const QRegularExpression vendorLine(QStringLiteral("^([0-9a-f]{4})  "));
    static const QRegularExpression deviceLine(QStringLiteral("^\t([0-9a-f]{4})  "));
    std::vector<PciId> all;
    unsigned vendor = 0;
    for (const QByteArray& line : list.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (const auto match = vendorLine.match(text); match.hasMatch())
            vendor = match.captured(1).toUInt(nullptr, 16);
        else if (const auto match = deviceLine.match(text); match.hasMatch() && vendor)
            all.push_back({vendor, match.captured(1).toUInt(nullptr, 16)});
    }
    std::vector<PciId> picked;
    for (size_t i = 0; i < count && all.size() >= count; ++i)
        picked.push_back(all[i * all.size() / count]);
    return picked;
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(text) == text.size();
}

QByteArray hexId(unsigned id) {
    return "0x" + QByteArray::number(id, 16).rightJustified(4, '0') + "\n";
}

// The graphics cards first, then the network ports, each port with its interface (enp<bus>s0).
bool makeSyntheticMachine(const QString& root, const QByteArray& list, const std::vector<PciId>& ids) {
    bool made = writeFile(root + "/usr/share/misc/pci.ids", list) &&
                QDir().mkpath(root + "/sys/bus/pci/devices") && QDir().mkpath(root + "/sys/class/net");
    for (size_t i = 0; made && i < ids.size(); ++i) {
        const QString address = QString::asprintf("0000:%02zx:00.0", i + 1);
        const QString device = root + "/sys/devices/pci0000:00/" + address;
        const bool graphics = i < size_t(syntheticGraphicsCards);
        made = writeFile(device + "/class", graphics ? "0x030000\n" : "0x020000\n") &&
               writeFile(device + "/vendor", hexId(ids[i].vendor)) &&
               writeFile(device + "/device", hexId(ids[i].device)) &&
               QFile::link(device, root + "/sys/bus/pci/devices/" + address);
        if (made && !graphics) {
            const QString name = QStringLiteral("enp%1s0").arg(i + 1);
            const QString net = device + "/net/" + name;
            made = writeFile(net + "/type", "1\n") &&
                   writeFile(net + "/ifindex", QByteArray::number(i + 2)) &&
                   QFile::link(device, net + "/device") && QFile::link(net, root + "/sys/class/net/" + name);
        }
    }
    return made;
}

// Devices that got a name from the list rather than the fallback (no description, the interface name).
int namedDevices(const std::string& root) {
    auto management = makeLinuxManagementService(root);
    int named = 0;
    for (const auto& card :
         management->instancesOf("Win32_VideoController").value_or(std::vector<ManagementInstance>()))
        named += card.find("Description")->text.has_value();
    for (const auto& port :
         management->instancesOf("Win32_NetworkAdapter").value_or(std::vector<ManagementInstance>()))
        named += !QString::fromStdString(port.find("Name")->text.value_or("")).startsWith("enp");
    return named;
}

void benchSyntheticMachine(int runs) {
    const QString listPath = QStringLiteral("/usr/share/misc/pci.ids");
    QFile listFile(listPath);
    const int devices = syntheticGraphicsCards + syntheticNetworkPorts;
    const QByteArray list = listFile.open(QIODevice::ReadOnly) ? listFile.readAll() : QByteArray();
    const std::vector<PciId> ids = idsSpreadOver(list, size_t(devices));
    QTemporaryDir machine;
    if (ids.empty() || !machine.isValid() || !makeSyntheticMachine(machine.path(), list, ids)) {
        std::printf("\nsynthetic machine: skipped (no PCI ID list at %s, or no temporary folder)\n",
                    listPath.toUtf8().constData());
        return;
    }
    const std::string root = machine.path().toStdString();
    QStringList report;
    const double ms = medianMs(runs, [&] { report = detect(root); });
    std::printf("\nsynthetic machine, %d PCI devices (%lld KB list): %d named from the list\n", devices,
                listFile.size() / 1024, namedDevices(root));
    std::printf("  %s\n  %s\n", report.value(4).toUtf8().constData(), report.value(5).toUtf8().constData());
    std::printf("full detection: median %.2f ms over %d runs (target 50 ms)\n", ms, runs);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    QStringList report;
    const double ours = medianMs(runs, [&] { report = detect("/"); });
    std::printf("report:\n");
    for (const QString& line : report)
        std::printf("  %s\n", line.toUtf8().constData());
    std::printf("\nfull detection: median %.2f ms over %d runs\n", ours, runs);

    benchSyntheticMachine(std::max(3, runs / 5));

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
