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
        QTest::newRow("report ending in its empty line") << "主板:X\r\n\r\n" << QStringList{"主板:X", ""};
        QTest::newRow("boot option with U+0005") << QChar(5) + QStringLiteral("启动选项0 :a\r\n") << QStringList{QChar(5) + QStringLiteral("启动选项0 :a")};
        QTest::newRow("last line without its end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("bare line feeds") << "a\nb\n" << QStringList{"a", "b"};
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
        QVERIFY(bytes.endsWith("\r\n\r\n"));
        QVERIFY(bytes.contains("\xc7\xe0\xba\xcc")); // 青禾 in GBK
        QVERIFY(bytes.contains("\x05"));
        QCOMPARE(loadHardwareReport(fakes.services), report);
    }

    void missingFolderOrFile() {
        FakeServices fakes;
        QVERIFY(!loadHardwareReport(fakes.services));
        QVERIFY(!saveHardwareReport(fakes.services, {"x"})); // the data folder lacks \system\记忆
    }
};

QTEST_GUILESS_MAIN(TestHardwareReportFile)
#include "tst_hardware_report_file.moc"
