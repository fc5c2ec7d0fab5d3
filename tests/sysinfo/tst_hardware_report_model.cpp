// The hardware report the main window draws: the start-up step by what the result file holds, the
// detection's order and failures, 重新检测 and its saving, the clipboard.
#include "sysinfo/HardwareReport.h"
#include "sysinfo/HardwareReportFile.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/SampleMachine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {
enum class Saved { None, Report, TooLarge, Unreadable };
enum class Machine { Complete, BlockCannotBeEnumerated, PropertyCannotBeRead, NoComputerSystem, NoService };

const QString resultFile = QString::fromUtf8(hardwareReportPath);
const QString waitingLine = QStringLiteral("电脑信息检测中，请稍候... ...");

// A report saved by an earlier run, its boot option and empty last line included.
const QStringList earlierReport = {"主板:旧主板", "", QChar(5) + QStringLiteral("启动选项0 :a"), ""};

struct Fixture {
    Fixture() { fakes.writeData(QStringLiteral("/system/记忆/.keep"), {}); }

    void give(Machine machine) {
        fillSampleMachine(*fakes.management);
        auto& systems = fakes.management->classes["Win32_ComputerSystem"];
        switch (machine) {
        case Machine::Complete:
            break;
        case Machine::BlockCannotBeEnumerated:
            fakes.management->classes.erase("Win32_ComputerSystem");
            break;
        case Machine::PropertyCannotBeRead:
            systems.front().properties.erase("domain");
            break;
        case Machine::NoComputerSystem:
            systems.clear();
            break;
        case Machine::NoService:
            fakes.services.os.management = nullptr;
            break;
        }
    }
    QByteArray ansi(const QStringList& lines) const { return fakes.services.toAnsi(reportText(lines)); }
    QByteArray fileBytes() const {
        QFile file(fakes.dataPath(resultFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    FakeServices fakes;
    HardwareReport report{fakes.services};
};

const QStringList summary = sampleMachineReport().mid(0, 6);
} // namespace

Q_DECLARE_METATYPE(Saved)
Q_DECLARE_METATYPE(Machine)

class TestHardwareReportModel : public QObject {
    Q_OBJECT
private slots:
    // The start-up step. A file too large to be real was not written by the program: it is detected
    // again, as a missing one is; one that cannot be read leaves the report empty and detects nothing.
    void load_data() {
        // clang-format off
        QTest::addColumn<Saved>("saved");
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("rewritten"); // the file holds the new report; else it is as it was
        QTest::addColumn<bool>("detected");
        QTest::newRow("saved: loaded as it was saved") << Saved::Report << Machine::Complete << earlierReport << false << false;
        QTest::newRow("none: detected and saved") << Saved::None << Machine::Complete << sampleMachineReport() << true << true;
        QTest::newRow("none, no computer-system block: the summary, unsaved") << Saved::None << Machine::BlockCannotBeEnumerated << summary << false << true;
        QTest::newRow("too large: detected again, replaced") << Saved::TooLarge << Machine::Complete << sampleMachineReport() << true << true;
        QTest::newRow("too large, a property unreadable: the old file stays") << Saved::TooLarge << Machine::PropertyCannotBeRead << summary << false << true;
        QTest::newRow("unreadable: empty, nothing detected") << Saved::Unreadable << Machine::Complete << QStringList() << false << false;
        // clang-format on
    }
    void load() {
        QFETCH(Saved, saved);
        QFETCH(Machine, machine);
        Fixture f;
        QByteArray before = "<missing>";
        if (saved == Saved::Report)
            before = f.ansi(earlierReport);
        else if (saved == Saved::TooLarge)
            before = QByteArray(qsizetype(largestHardwareReport) + 1, 'x');
        if (before != "<missing>")
            f.fakes.writeData(resultFile, before);
        if (saved == Saved::Unreadable) // a folder where the file should be
            QVERIFY(QDir().mkpath(f.fakes.dataPath(resultFile)));
        f.give(machine);
        QSignalSpy changed(&f.report, &HardwareReport::changed);

        f.report.load();

        QFETCH(QStringList, lines);
        QCOMPARE(f.report.lines(), lines);
        QVERIFY(!changed.isEmpty());
        QFETCH(bool, rewritten);
        if (rewritten)
            QCOMPARE(f.fileBytes(), f.ansi(lines));
        else if (saved == Saved::Unreadable)
            QVERIFY(QFileInfo(f.fakes.dataPath(resultFile)).isDir());
        else
            QCOMPARE(f.fileBytes(), before);
        QFETCH(bool, detected);
        QCOMPARE(!f.fakes.management->queried.empty(), detected);
    }

    // The detection proper: the summary, then the computer-system block; a block that cannot be read ends it
    // with the summary alone.
    void detect_data() {
        // clang-format off
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("completed");
        QTest::newRow("complete") << Machine::Complete << sampleMachineReport() << true;
        QTest::newRow("the block's class cannot be enumerated") << Machine::BlockCannotBeEnumerated << summary << false;
        QTest::newRow("a property of the block cannot be read") << Machine::PropertyCannotBeRead << summary << false;
        QTest::newRow("no computer-system instance") << Machine::NoComputerSystem << summary << true;
        QTest::newRow("no management service") << Machine::NoService << QStringList{"", "", "内存条: 总计0M", "", "", ""} << false;
        // clang-format on
    }
    void detect() {
        QFETCH(Machine, machine);
        Fixture f;
        f.give(machine);
        QSignalSpy changed(&f.report, &HardwareReport::changed);
        QFETCH(bool, completed);
        QCOMPARE(f.report.detect(), completed);
        QTEST(f.report.lines(), "lines");
        QCOMPARE(changed.size(), 1);
        // The summary's queries first, after the start of the management service, then the block.
        QCOMPARE(f.fakes.commands->calls.front().commandLine, std::string("%comspec% /c net start winmgmt"));
        const std::vector<std::string>& queried = f.fakes.management->queried;
        if (machine != Machine::NoService)
            QCOMPARE(std::vector<std::string>(queried.end() - 2, queried.end()),
                     std::vector<std::string>({"Win32_NetworkAdapter", "Win32_ComputerSystem"}));
        QCOMPARE(f.fileBytes(), QByteArray("<missing>")); // detecting is not saving
    }

    // 重新检测: the waiting line is drawn first; the report is saved only when the detection completed, and a
    // file that cannot be written leaves the report as it is.
    void redetect_data() {
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<bool>("memoryFolder");
        QTest::addColumn<bool>("saved");
        QTest::newRow("completed: saved") << Machine::Complete << true << true;
        QTest::newRow("failed: the earlier file stays") << Machine::PropertyCannotBeRead << true << false;
        QTest::newRow("no folder to save in") << Machine::Complete << false << false;
    }
    void redetect() {
        QFETCH(Machine, machine);
        QFETCH(bool, memoryFolder);
        Fixture f;
        f.fakes.writeData(resultFile, f.ansi(earlierReport));
        if (!memoryFolder)
            QVERIFY(QDir(f.fakes.dataPath(QStringLiteral("/system"))).removeRecursively());
        f.give(machine);
        QStringList drawn;
        connect(&f.report, &HardwareReport::changed, this, [&] { drawn << f.report.lines().join('|'); });

        f.report.redetect();

        QCOMPARE(drawn.size(), 2);
        QCOMPARE(drawn.front(), waitingLine);
        const QStringList detected = machine == Machine::Complete ? sampleMachineReport() : summary;
        QCOMPARE(f.report.lines(), detected);
        QFETCH(bool, saved);
        QCOMPARE(f.fileBytes(), saved          ? f.ansi(detected)
                                : memoryFolder ? f.ansi(earlierReport)
                                               : "<missing>");
    }

    // Whoever runs the detection (the window 检测 does it by loading), its answer decides the saving, and a
    // second detection runs afresh.
    void aDetectionRunnerIsAskedEachTime_data() {
        QTest::addColumn<bool>("completed");
        QTest::newRow("completed") << true;
        QTest::newRow("failed") << false;
    }
    void aDetectionRunnerIsAskedEachTime() {
        QFETCH(bool, completed);
        Fixture f;
        f.give(Machine::Complete);
        int runs = 0;
        QStringList shownAtRun;
        f.report.setDetectionRunner([&] {
            ++runs;
            shownAtRun = f.report.lines();
            f.report.detect();
            return completed;
        });
        f.report.redetect();
        f.report.redetect();
        QCOMPARE(runs, 2);
        QCOMPARE(shownAtRun, QStringList{waitingLine});
        QCOMPARE(f.fileBytes(), completed ? f.ansi(sampleMachineReport()) : QByteArray("<missing>"));
        f.report.setDetectionRunner({});
        f.report.redetect();
        QCOMPARE(runs, 2);
        QCOMPARE(f.fileBytes(), f.ansi(sampleMachineReport()));
    }

    // Every line followed by CR LF, so the report's empty last line gives two; no clipboard, no success.
    void copy() {
        Fixture f;
        f.give(Machine::Complete);
        f.report.detect();
        QVERIFY(f.report.copyToClipboard());
        QCOMPARE(f.fakes.clipboard->content, sampleMachineReport().join("\r\n") + "\r\n");
        QVERIFY(f.fakes.clipboard->content.endsWith("\r\n\r\n"));
        f.fakes.clipboard->succeed = false;
        QVERIFY(!f.report.copyToClipboard());
    }

    // What detection saved, a later start loads unchanged: the boot option's U+0005 and the empty last line.
    void savedReportLoadsAsDetected() {
        Fixture first;
        first.give(Machine::Complete);
        first.report.load();
        HardwareReport later(first.fakes.services);
        first.fakes.management->queried.clear();
        later.load();
        QCOMPARE(later.lines(), sampleMachineReport());
        QVERIFY(first.fakes.management->queried.empty());
    }
};

QTEST_GUILESS_MAIN(TestHardwareReportModel)
#include "tst_hardware_report_model.moc"
