// The Linux backend of the management service on machine trees (see fixtures/make_fixtures.py).
#include "platform/linux/LinuxHardware.h"
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"
#include "tests/fakes/TestFiles.h"
#include "tests/fakes/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {
// Turns a folder name under the source tree's fixtures into a hardware root; a missing folder
// records a failure, and the root is returned anyway with 1000 as its second field.
LinuxHardwareRoot fixture(const char* name) {
    const QString machine = sourceFolder() + QStringLiteral("/tests/sysinfo/fixtures/") + QLatin1String(name);
    if (!QFileInfo(machine).isDir())
        QTest::qFail(qPrintable(QStringLiteral("no machine tree at ") + machine), __FILE__, __LINE__);
    return {machine.toStdString(), 1000};
}

// Gives the six summary lines followed by the block's lines; a failed block becomes the single
// line failed, so the comparison shows it instead of an empty tail.
QStringList report(const char* machine) {
    auto management = makeLinuxManagementService(fixture(machine));
    return GetHardwareInfo(management.get(), nullptr) +
           computerSystemLines(computerSystemText(management.get()).value_or(QStringLiteral("failed")));
}

// Expected block lines for one machine: status OK, the class and type lines that are the same on
// every machine here, one boot option line led by U+0005, and the empty line left by the block's
// final CR LF.
QStringList systemBlock(const QString& name, const QString& type, const QString& maker, const QString& model,
                        const QString& memory, const QString& domain, const QString& user,
                        const QString& boot, const QString& owner, const QString& options) {
    return {"计算机名称: " + name,
            "状态: OK",
            "类型: " + type,
            "生产厂家: " + maker,
            "型号: " + model,
            "内存: ~" + memory,
            "域: " + domain,
            "当前用户: " + user,
            "启动状态" + boot,
            "该计算机属于" + owner,
            "系统类型Win32_ComputerSystem",
            "计算机类类型AT/AT COMPATIBLE",
            QChar(5) + QStringLiteral("启动选项0 :") + options,
            ""};
}

// Writes text to a path relative to the temporary machine tree.
bool writeFile(const QTemporaryDir& machine, const QString& path, const QByteArray& text) {
    return writeTestFile(machine.filePath(path), text);
}

// Reads one property of the first instance of a class; (no instance) marks a failed or empty
// query, and an empty string a property with no text.
QString firstValue(ManagementService& management, const char* className, const char* property) {
    const auto instances = management.instancesOf(className);
    if (!instances || instances->empty())
        return QStringLiteral("(no instance)");
    const ManagementValue* value = instances->front().find(property);
    return value && value->text ? QString::fromStdString(*value->text) : QString();
}
} // namespace

class TestLinuxHardware : public QObject {
    Q_OBJECT
private slots:
    void fullReport_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QStringList>("expected");
        // Two 8192 MB modules and one 4096 MB module total 20480M; the block's memory figure,
        // 20303mb, differs from that module sum.
        const QStringList desktop =
            QStringList{"主板:PRIME B560M-A",
                        "cpu:11th Gen Intel(R) Core(TM) i5-11400 @ 2.60GHz",
                        "内存条:2条8192M1条4096M 总计20480M",
                        "硬盘:Samsung SSD 860 EVO 500GB",
                        "显卡:NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]",
                        "网卡:Realtek Semiconductor Co., Ltd. RTL8111/8168/8411 PCI Express Gigabit "
                        "Ethernet Controller"} +
            systemBlock("qinghe-pc", "x64-based PC", "ASUSTeK COMPUTER INC.", "System Product Name",
                        "20303mb", "WORKGROUP", "lin", "Normal boot", "林青禾",
                        "BOOT_IMAGE=/boot/vmlinuz-6.1.0-18-amd64 root=UUID=2f6c0c6e ro quiet");
        // No board, processor, module, disk, video or wired adapter can be read, so only the
        // memory line shows, with the system's 4096M total; maker and model are empty in the
        // block.
        const QStringList vm = QStringList{"", "", "内存条: 总计4096M", "", "", ""} +
                               systemBlock("debian-vm", "ARM64-based PC", "", "", "4194mb", "example.lan",
                                           "vm", "Normal boot", "vm", "console=ttyAMA0 root=/dev/vda2");
        // Five 2048 MB modules split into a group of four and a group of one; the total is 10240M.
        const QStringList workstation =
            QStringList{"主板:X99-WS",
                        "cpu:Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz",
                        "内存条:4条2048M1条2048M 总计10240M",
                        "硬盘:ST2000DM008-2FR102",
                        "显卡:NVIDIA Corporation GP107 [GeForce GTX 1050 Ti]",
                        "网卡:Intel Corporation Ethernet Connection (14) I219-V"} +
            systemBlock("ws01.lab.example", "x64-based PC", "Supermicro", "SYS-7038A-I", "10110mb",
                        "lab.example", "ops", "Fail-safe boot", "Ops Team",
                        "BOOT_IMAGE=/vmlinuz root=/dev/sda1 ro single");
        QTest::newRow("desktop") << "desktop" << desktop;
        QTest::newRow("virtual machine with almost nothing") << "vm" << vm;
        QTest::newRow("workstation with five modules of one size") << "workstation" << workstation;
    }
    void fullReport() {
        QFETCH(QString, machine);
        QTEST(report(machine.toUtf8().constData()), "expected");
    }

    void networkConnectionNames() {
        std::vector<std::pair<std::string, std::optional<std::string>>> adapters;
        // Adapter names paired with their connection IDs in the order the backend lists them: the
        // wired ports get 本地连接 and then 本地连接 2, the wireless one 无线网络连接, and docker0 no ID.
        for (const ManagementInstance& adapter : linuxNetworkAdapters(fixture("desktop")))
            adapters.emplace_back(*adapter.find("Name")->text, adapter.find("NetConnectionID")->text);
        const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {
            {"Intel Corporation Ethernet Connection (14) I219-V", "本地连接"},
            {"Realtek Semiconductor Co., Ltd. RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller",
             "本地连接 2"},
            {"Intel Corporation Wi-Fi 6 AX200", "无线网络连接"},
            {"docker0", std::nullopt},
        };
        QVERIFY(adapters == expected);
    }

    void disksSkipLoopDevices() {
        QStringList models;
        // Loop devices give no instance; a disk with no model prints ? so the gap shows.
        for (const ManagementInstance& disk : linuxDiskDrives(fixture("desktop")))
            models << QString::fromStdString(disk.find("Model")->text.value_or("?"));
        QCOMPARE(models, QStringList({"WDC WDS500G2B0C-00PXH0", "Samsung SSD 860 EVO 500GB"}));
        const auto vmDisks = linuxDiskDrives(fixture("vm")); // a virtio disk names no model anywhere
        // One instance still exists, its Model property present but with no text.
        QCOMPARE(vmDisks.size(), size_t(1));
        QVERIFY(!vmDisks[0].find("Model")->text);
    }

    void oneProcessorPerPackage() {
        // One instance per processor package, not per core: two on the workstation, one on the
        // desktop.
        QCOMPARE(linuxProcessors(fixture("workstation")).size(), size_t(2));
        QCOMPARE(linuxProcessors(fixture("desktop")).size(), size_t(1));
    }

    void smbiosExtendedAndKilobyteSizes() {
        // Two memory-device records, type 17 and length 0x28, each followed by two zero bytes,
        // which end a record that has no strings.
        std::string table(0x28, '\0');
        table[0] = 17;
        table[1] = 0x28;
        table[0x0C] = char(0xFF);
        table[0x0D] = 0x7F; // 0x7FFF: the size is in the extended field
        // Fields are little-endian, so 0x00 then 0x80 here make 0x8000.
        table[0x1C] = 0x00;
        table[0x1D] = char(0x80); // 32768 MB
        table += std::string(2, '\0');
        std::string small(0x28, '\0');
        small[0] = 17;
        small[1] = 0x28;
        small[0x0C] = 0x00;
        small[0x0D] = char(0x82); // bit 15: kilobytes, 512 KB
        table += small + std::string(2, '\0');
        // 32768 MB is 32768 << 20 bytes and 512 KB is 512 << 10.
        const std::vector<uint64_t> expected = {uint64_t(32768) << 20, uint64_t(512) << 10};
        QVERIFY(smbiosMemoryModuleSizes(table) == expected);
        QVERIFY(
            smbiosMemoryModuleSizes(std::string("\x11\x02", 2)).empty()); // a broken record ends the table
    }

    // A damaged PCI ID list names nothing, not even the devices its intact first lines list: the graphics
    // card gets no description and the wired port keeps its interface name.
    void damagedNameListNamesNothing() {
        auto management = makeLinuxManagementService(fixture("damaged"));
        QCOMPARE(GetHardwareInfo(management.get(), nullptr),
                 QStringList({"", "", "内存条: 总计0M", "", "", "网卡:enp0s31f6"}));
    }

    // The queries of one batch share one reading of the PCI ID list, and nothing of it outlives the
    // batch: a list rewritten meanwhile shows in the next batch, a list removed names nothing.
    void nameListReadOncePerBatch() {
        QTemporaryDir machine;
        // A minimal sysfs tree: each PCI device folder holds its class, vendor and device files
        // and is reached through a link in sys/bus/pci/devices.
        QVERIFY(machine.isValid() && QDir().mkpath(machine.filePath("sys/bus/pci/devices")));
        for (const auto& [address, cls, vendor, device] :
             {std::tuple("0000:00:02.0", "0x030000", "0x10de", "0x2504"),
              std::tuple("0000:00:1f.6", "0x020000", "0x8086", "0x15fa")}) {
            const QString folder = QStringLiteral("sys/devices/pci0000:00/") + address;
            QVERIFY(writeFile(machine, folder + "/class", cls) &&
                    writeFile(machine, folder + "/vendor", vendor) &&
                    writeFile(machine, folder + "/device", device));
            QVERIFY(
                QFile::link(machine.filePath(folder), machine.filePath("sys/bus/pci/devices/") + address));
        }
        // eth0's device link points at the 1f.6 controller, so the adapter is named from the ID
        // list through that device.
        QVERIFY(writeFile(machine, "sys/class/net/eth0/type", "1") &&
                writeFile(machine, "sys/class/net/eth0/ifindex", "2"));
        QVERIFY(QFile::link(machine.filePath("sys/devices/pci0000:00/0000:00:1f.6"),
                            machine.filePath("sys/class/net/eth0/device")));
        const QString ids = QStringLiteral("usr/share/misc/pci.ids");
        // In pci.ids a vendor ID is followed by its name, with tab-indented device IDs under it.
        QVERIFY(
            writeFile(machine, ids,
                      "10de  NVIDIA Corporation\n\t2504  GA106\n8086  Intel Corporation\n\t15fa  I219-V\n"));

        auto management = makeLinuxManagementService(LinuxHardwareRoot{machine.path().toStdString(), 1000});
        {
            // Queries made while batch lives share one reading of the list.
            const auto batch = management->beginBatch();
            QCOMPARE(firstValue(*management, "Win32_VideoController", "Description"),
                     "NVIDIA Corporation GA106");
            // The list is rewritten mid-batch, yet the next query in the same batch still sees the
            // first names, I219-V.
            QVERIFY(writeFile(machine, ids,
                              "10de  NVIDIA Corporation\n\t2504  GeForce RTX 3060\n"
                              "8086  Intel Corporation\n\t15fa  Ethernet Connection I219-V\n"));
            QCOMPARE(firstValue(*management, "Win32_NetworkAdapter", "Name"), "Intel Corporation I219-V");
        }
        // After the batch ends, a fresh reading picks up the rewritten names.
        QCOMPARE(firstValue(*management, "Win32_VideoController", "Description"),
                 "NVIDIA Corporation GeForce RTX 3060");
        QVERIFY(QFile::remove(machine.filePath(ids)));
        // With the list gone the card has no description, and the adapter falls back to its
        // interface name.
        QCOMPARE(firstValue(*management, "Win32_VideoController", "Description"), "");
        QCOMPARE(firstValue(*management, "Win32_NetworkAdapter", "Name"), "eth0");
    }

    void classNamesAndUnknownClasses() {
        auto management = makeLinuxManagementService(fixture("desktop"));
        // Class names match regardless of case; a class the backend does not know gives no result
        // rather than an empty list.
        QCOMPARE(management->instancesOf("WIN32_BASEBOARD")->size(), size_t(1));
        QVERIFY(!management->instancesOf("Win32_Fan"));
    }
};

QTEST_GUILESS_MAIN(TestLinuxHardware)
#include "tst_linux_hardware.moc"
