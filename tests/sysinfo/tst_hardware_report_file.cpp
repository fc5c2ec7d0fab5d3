/*
 * Checks the saved hardware report. reportLines splits file text into lines, and
 * saveHardwareReport writes a report under the data folder's system/记忆 folder, failing when that
 * folder is missing. loadHardwareReport reads the report back with a Loaded, Missing or TooLarge
 * state. FakeServices provides the data folder, and a save followed by a load must give back the
 * same lines, with U+0005 and a trailing empty line included.
 */
#include "sysinfo/HardwareReportFile.h"
#include "tests/fakes/FakeServices.h"

#include <QFile>
#include <QTest>

class TestHardwareReportFile : public QObject {
    Q_OBJECT
private slots:
    void lines_data() {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // One CR LF closes each line, so two at the end give one last empty line, not two.
        QTest::newRow("report ending in its empty line") << "主板:X\r\n\r\n" << QStringList{"主板:X", ""};
        QTest::newRow("boot option with U+0005") << QChar(5) + QStringLiteral("启动选项0 :a\r\n") << QStringList{QChar(5) + QStringLiteral("启动选项0 :a")};
        // A last line with no line end still counts.
        QTest::newRow("last line without its end") << "a\r\nb" << QStringList{"a", "b"};
        // A lone LF ends a line too.
        QTest::newRow("bare line feeds") << "a\nb\n" << QStringList{"a", "b"};
        // Empty text gives no lines, while a lone CR LF gives one empty line.
        QTest::newRow("empty file") << "" << QStringList{};
        QTest::newRow("one empty line") << "\r\n" << QStringList{""};
        // clang-format on
    }
    void lines() {
        QFETCH(QString, text);
        QTEST(reportLines(text), "lines");
    }

    void savedReportReloadsEqual() {
        FakeServices fakes;
        // Writing a placeholder file creates the system/记忆 folder that saving needs.
        fakes.writeData(QStringLiteral("/system/记忆/.keep"), {});
        const QStringList report = {"主板:PRIME B560M-A",
                                    "",
                                    "内存条: 总计0M",
                                    "计算机名称: 青禾",
                                    QChar(5) + QStringLiteral("启动选项0 :quiet"),
                                    ""};
        QVERIFY(saveHardwareReport(fakes.services, report));
        QFile file(fakes.dataPath(QString::fromUtf8(hardwareReportPath)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The report's empty last line is written with its own CR LF, so the file ends in two.
        QVERIFY(bytes.endsWith("\r\n\r\n"));
        QVERIFY(bytes.contains("\xc7\xe0\xba\xcc")); // 青禾 in GBK
        QVERIFY(bytes.contains("\x05"));
        const SavedReport saved = loadHardwareReport(fakes.services);
        QCOMPARE(saved.state, SavedReport::State::Loaded);
        QCOMPARE(saved.lines, report);
    }

    void missingFolderOrFile() {
        FakeServices fakes;
        QCOMPARE(loadHardwareReport(fakes.services).state, SavedReport::State::Missing);
        QVERIFY(!saveHardwareReport(fakes.services, {"x"})); // the data folder lacks \system\记忆
    }

    // A file larger than any real report is refused whole, never read in.
    void reportTooLargeToBeReal_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<SavedReport::State>("state");
        // Exactly largestHardwareReport bytes still loads; one byte more is refused.
        const auto largest = qsizetype(largestHardwareReport);
        QTest::newRow("as large as a report may be") << largest << SavedReport::State::Loaded;
        QTest::newRow("one byte more") << largest + 1 << SavedReport::State::TooLarge;
        QTest::newRow("megabytes") << 64 * largest << SavedReport::State::TooLarge;
    }
    void reportTooLargeToBeReal() {
        QFETCH(qsizetype, size);
        FakeServices fakes;
        QByteArray bytes;
        // Filling with six-byte lines and truncating gives exactly size bytes, and a cut last line
        // still counts, so the line count is size divided by 6 rounded up: 10 bytes give line, CR
        // LF, line, and (10 + 5) / 6 = 2.
        while (bytes.size() < size)
            bytes += "line\r\n";
        bytes.truncate(size);
        fakes.writeData(QString::fromUtf8(hardwareReportPath), bytes);
        const SavedReport saved = loadHardwareReport(fakes.services);
        QTEST(saved.state, "state");
        if (saved.state == SavedReport::State::Loaded)
            QCOMPARE(saved.lines.size(), (size + 5) / 6);
        else
            QVERIFY(saved.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHardwareReportFile)
#include "tst_hardware_report_file.moc"
