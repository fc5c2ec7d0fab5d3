/*
 * Checks the hardware summary text against exact expected strings. MemoryGrouping turns module
 * capacities, plus an optional system total, into the memory line, and capacityLeadingNumber reads
 * a number off the front of text. GetHardwareInfo starts the management service through a command
 * runner and then queries it for six summary lines, while computerSystemText builds the
 * computer-system block that computerSystemLines splits. Fake instances are built by setting
 * property values, where a nullopt value is a property with no value, and a fake service fails any
 * query for a class it has not been given.
 */
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"
#include "sysinfo/MemoryGrouping.h"
#include "tests/fakes/FakeOs.h"
#include "tests/fakes/FakeSysinfo.h"

#include <QTest>

namespace {
using Capacities = std::vector<std::optional<std::string>>;

// Widens to 64 bits before multiplying by 1048576, so 65536 gives 68719476736 rather than an
// overflowed int; the result is decimal text because capacities are read as strings.
std::string megabytes(int mb) {
    return std::to_string(uint64_t(mb) * 1048576);
}

// Builds a one-property instance; passing nullopt sets the property with no value, which the block
// code treats differently from an absent property (compare the memory line with no value and the
// erased property that fails the block).
ManagementInstance instance(const char* property, std::optional<std::string> value) {
    return ManagementInstance().set(property, std::move(value));
}

// Each property's value names it, so a label read from the wrong property shows.
ManagementInstance computerSystem() {
    // The first argument is the total memory in bytes and the second the boot options that
    // bootLine0 and bootLine1 expect; every other property's value comes from the lambda.
    return computerSystemInstance("4184231936",
                                  std::vector<std::string>{"\"Windows XP\" /fastdetect", "Linux"},
                                  [](const std::string& name) { return name + "值"; });
}

// Each boot option line begins with the control character U+0005 and ends with CR LF, like every
// other line of the block.
const QString bootLine0 = QChar(5) + QStringLiteral("启动选项0 :\"Windows XP\" /fastdetect\r\n");
const QString bootLine1 = QChar(5) + QStringLiteral("启动选项1 :Linux\r\n");
// The block's fixed lines in order for computerSystem(); its memory line ~4086mb comes from the
// 4184231936 bytes.
const QString systemLines = QStringLiteral("计算机名称: Name值\r\n状态: Status值\r\n类型: SystemType值\r\n"
                                           "生产厂家: Manufacturer值\r\n型号: Model值\r\n内存: ~4086mb\r\n"
                                           "域: Domain值\r\n当前用户: UserName值\r\n启动状态BootupState值\r\n"
                                           "该计算机属于PrimaryOwnerName值\r\n系统类型CreationClassName值\r\n"
                                           "计算机类类型Description值\r\n");
} // namespace

// Registers the vector type so QTest can hold it in a data column.
Q_DECLARE_METATYPE(Capacities)

class TestHardwareInfo : public QObject {
    Q_OBJECT
private slots:
    void memoryLine_data() {
        // clang-format off
        QTest::addColumn<Capacities>("modules");
        QTest::addColumn<double>("systemTotal"); // bytes the system sees; 0 when unknown
        QTest::addColumn<QString>("line");
        // With exactly one module the line stops after its group; any other count, zero included,
        // adds the 总计 total.
        QTest::newRow("one module, no total") << Capacities{megabytes(4096)} << 0.0 << "内存条:1条4096M";
        QTest::newRow("two of one size") << Capacities{megabytes(2048), megabytes(2048)} << 0.0 << "内存条:2条2048M 总计4096M";
        QTest::newRow("two sizes") << Capacities{megabytes(4096), megabytes(2048)} << 0.0 << "内存条:1条4096M1条2048M 总计6144M";
        // Modules are grouped by size, not by run: the third module joins the first group, and
        // groups keep the order in which each size first appears.
        QTest::newRow("size seen again later") << Capacities{megabytes(1024), megabytes(2048), megabytes(1024)} << 0.0 << "内存条:2条1024M1条2048M 总计4096M";
        QTest::newRow("none") << Capacities{} << 0.0 << "内存条: 总计0M";
        // A group holds at most four modules, so five 2048 MB modules give 4条 and 1条 of the same
        // size, while the total still counts all five, 10240M.
        QTest::newRow("fifth of one size starts a new group") << Capacities(5, megabytes(2048)) << 0.0 << "内存条:4条2048M1条2048M 总计10240M";
        // A module with no capacity prints as 1条M with an empty size and adds nothing to the
        // total.
        QTest::newRow("module without a value") << Capacities{std::nullopt, megabytes(1024)} << 0.0 << "内存条:1条M1条1024M 总计1024M";
        // 524288 / 1048576 = 0.5, printed as 0.5M rather than rounded down to 0.
        QTest::newRow("fraction of a megabyte") << Capacities{"524288"} << 0.0 << "内存条:1条0.5M";
        QTest::newRow("64 GB modules") << Capacities{megabytes(65536), megabytes(65536)} << 0.0 << "内存条:2条65536M 总计131072M";
        // No module readable (a virtual machine): the system's own total, not a plainly wrong 0.
        QTest::newRow("none, the system sees 24 GiB") << Capacities{} << 24.0 * 1073741824 << "内存条: 总计24576M";
        // MemTotal 4086164 kB x 1024 = 4184231936 bytes, and 4184231936 / 1048576 = 3990.39, cut
        // to 3990M.
        QTest::newRow("none, the kernel's MemTotal") << Capacities{} << 4086164.0 * 1024 << "内存条: 总计3990M";
        // Once any module is found the 5e9 system total is ignored and the modules' own sum,
        // 4096M, is printed.
        QTest::newRow("modules found: the system total is not used") << Capacities{megabytes(2048), megabytes(2048)} << 5e9 << "内存条:2条2048M 总计4096M";
        // clang-format on
    }
    // Modules are added first and the system total set after, then line() is read; a total of 0
    // leaves the sum to the modules alone.
    void memoryLine() {
        QFETCH(Capacities, modules);
        MemoryGrouping grouping;
        for (const auto& capacity : modules)
            grouping.addModule(capacity);
        QFETCH(double, systemTotal);
        grouping.setSystemTotal(systemTotal);
        QTEST(grouping.line(), "line");
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // A value beyond 32 bits comes back whole, hence the double column.
        QTest::newRow("digits") << "4294967296" << 4294967296.0;
        // Leading spaces are skipped and the number ends at the first non-digit.
        QTest::newRow("digits then text") << " 1024 MB" << 1024.0;
        // Text with no leading number, and empty text, give 0.
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QTEST(::capacityLeadingNumber(text), "number");
    }

    // Several classes get more than one instance to show which one fills a slot: the last disk,
    // the video controller that has a description even though a later one has none, and the second
    // of the two adapters whose connection ID starts with 本地连接, not the wireless or the unnamed
    // one. The processor name keeps its spaces.
    void summarySlots() {
        FakeManagementService wmi;
        wmi.classes["Win32_BaseBoard"] = {instance("Product", "B560M")};
        wmi.classes["Win32_Processor"] = {instance("Name", "  Intel(R) Core(TM) i5 ")};
        wmi.classes["Win32_PhysicalMemory"] = {instance("Capacity", megabytes(8192))};
        wmi.classes["Win32_DiskDrive"] = {instance("Model", "First disk"), instance("Model", "Last disk")};
        wmi.classes["Win32_VideoController"] = {instance("Description", "Intel UHD"),
                                                instance("Description", std::nullopt)};
        wmi.classes["Win32_NetworkAdapter"] = {
            instance("Name", "Wired one").set("NetConnectionID", "本地连接"),
            instance("Name", "Wired two").set("NetConnectionID", "本地连接 2"),
            instance("Name", "Wireless").set("NetConnectionID", "无线网络连接"),
            instance("Name", "Virtual").set("NetConnectionID", std::nullopt),
        };
        FakeCommandRunner commands;
        const QStringList summary = GetHardwareInfo(&wmi, &commands);
        // Slots come in a fixed order: board, processor, memory, disk, video, network.
        QCOMPARE(summary, QStringList({"主板:B560M", "cpu:  Intel(R) Core(TM) i5 ", "内存条:1条8192M",
                                       "硬盘:Last disk", "显卡:Intel UHD", "网卡:Wired two"}));
        // The service is started by exactly one command, run with a hidden window, whose tool
        // lists no linuxStandIns.
        QCOMPARE(commands.calls.size(), size_t(1));
        QCOMPARE(commands.calls[0].commandLine, std::string("%comspec% /c net start winmgmt"));
        QCOMPARE(commands.calls[0].style, WindowStyle::Hidden);
        QVERIFY(commands.calls[0].tool.linuxStandIns.empty());
    }

    void noServiceGivesTheEmptySummary() {
        // With no service, or one whose queries all fail, five slots are empty and the memory line
        // still reads 总计0M, the form MemoryGrouping prints for no modules.
        const QStringList empty = {"", "", "内存条: 总计0M", "", "", ""};
        QCOMPARE(GetHardwareInfo(nullptr, nullptr), empty);
        FakeManagementService failingQueries; // every class query fails
        QCOMPARE(GetHardwareInfo(&failingQueries, nullptr), empty);
        QCOMPARE(failingQueries.queried.size(), size_t(7)); // six classes, and the system's memory total
    }

    void noWiredAdapter() {
        FakeManagementService wmi;
        wmi.classes["Win32_NetworkAdapter"] = {
            instance("Name", "Wi-Fi").set("NetConnectionID", "无线网络连接 2"),
            instance("Name", "Local").set("NetConnectionID", "Local Area Connection")};
        // Slot 5 is the network line; neither a wireless ID nor an English connection name counts
        // here, so it is empty.
        QCOMPARE(GetHardwareInfo(&wmi, nullptr).at(5), QString());
    }

    void computerSystemBlock_data() {
        QTest::addColumn<int>("options"); // how many boot options the instance has; -1: no value
        QTest::addColumn<QString>("bootLines");
        QTest::newRow("two options") << 2 << bootLine0 + bootLine1;
        // A third boot option is dropped: the block shows at most the first two.
        QTest::newRow("three options, two lines") << 3 << bootLine0 + bootLine1;
        QTest::newRow("one option") << 1 << bootLine0;
        // No option value gives no boot lines at all, and the block goes on without failing.
        QTest::newRow("no value") << -1 << QString();
    }
    void computerSystemBlock() {
        QFETCH(int, options);
        ManagementInstance system = computerSystem();
        std::vector<std::string> list = {"\"Windows XP\" /fastdetect", "Linux", "Third"};
        // Clamping -1 to 0 keeps resize from receiving a huge size_t when the int is converted.
        list.resize(std::max(options, 0));
        system.setList("SystemStartupOptions", options < 0 ? std::nullopt : std::optional(list));
        FakeManagementService wmi;
        wmi.classes["Win32_ComputerSystem"] = {system, computerSystem()};
        QFETCH(QString, bootLines);
        // Each instance adds its own system lines followed by its boot lines, in instance order;
        // the second instance always carries both options.
        QCOMPARE(computerSystemText(&wmi), systemLines + bootLines + systemLines + bootLine0 + bootLine1);
    }

    void memoryLineOfTheBlock_data() {
        QTest::addColumn<std::optional<std::string>>("bytes");
        QTest::addColumn<QString>("line");
        // The block divides the bytes by 1024000 and truncates: 4184231936 / 1024000 = 4086.16,
        // giving 4086.
        QTest::newRow("4,184,231,936 bytes") << std::optional<std::string>("4184231936") << "内存: ~4086mb";
        // 1099511627776 / 1024000 = 1073741.8, giving 1073741, so the value is not cut to 32 bits.
        QTest::newRow("beyond 32 bits") << std::optional<std::string>("1099511627776") << "内存: ~1073741mb";
        // No value leaves the number out but keeps the ~.
        QTest::newRow("no value") << std::optional<std::string>() << "内存: ~";
    }
    void memoryLineOfTheBlock() {
        QFETCH(std::optional<std::string>, bytes);
        FakeManagementService wmi;
        wmi.classes["Win32_ComputerSystem"] = {computerSystem().set("TotalPhysicalMemory", bytes)};
        QFETCH(QString, line);
        // The CR LF on both sides makes the match a whole line.
        QVERIFY(computerSystemText(&wmi)->contains("\r\n" + line + "\r\n"));
    }

    // An empty optional marks failure: the class cannot be listed, there is no service, or any
    // instance fails to read a property even after an earlier one succeeded; a class with no
    // instances gives an empty string, not a failure.
    void failuresEndTheBlock() {
        FakeManagementService wmi;
        QVERIFY(!computerSystemText(&wmi)); // the class cannot be enumerated
        QVERIFY(!computerSystemText(nullptr));
        ManagementInstance missing = computerSystem();
        missing.properties.erase("domain"); // reading it fails
        wmi.classes["Win32_ComputerSystem"] = {computerSystem(), missing};
        QVERIFY(!computerSystemText(&wmi));
        wmi.classes["Win32_ComputerSystem"] = {};
        QCOMPARE(computerSystemText(&wmi), QString());
    }

    void blockLines() {
        // Empty text gives no lines, but text ending in CR LF gives a last empty line, and the
        // U+0005 line keeps its control character with only the CR LF removed.
        QCOMPARE(computerSystemLines(QString()), QStringList());
        QCOMPARE(computerSystemLines(QStringLiteral("a\r\n") + bootLine0),
                 QStringList({"a", bootLine0.chopped(2), ""}));
    }
};

QTEST_GUILESS_MAIN(TestHardwareInfo)
#include "tst_hardware_info.moc"
