/*
 * Checks the IP address report. FormatIPAddress turns a uint32 address into dotted text.
 * buildIpReport fills a QString from an IP address table: a header with the address count, then
 * one dashed block per row, replacing any earlier text. FakeIpAddressTable lets each test set the
 * size answer and the rows, or make the call fail. The last test reads this machine's real table
 * through makeLinuxIpAddressTable.
 */
#include "platform/linux/LinuxBackends.h"
#include "sysinfo/IpReport.h"
#include "tests/fakes/FakeSysinfo.h"

#include <QTest>

#include <arpa/inet.h>

namespace {
uint32_t ip(const char* dotted) {
    return inet_addr(dotted);
} // network byte order, as the table holds it

// The 48-dash rule that closes the header and every address block.
const QString dashes = QString(48, QLatin1Char('-'));

// One address block: address, mask and broadcast, each on its own CR LF line, then the rule.
QString block(const char* address, const char* mask, const char* broadcast) {
    return QStringLiteral("IP 地址 : %1\r\n子网掩码 :   %2\r\n广播地址 :   %3\r\n")
               .arg(address, mask, broadcast) +
           dashes + QStringLiteral("\r\n");
}

// The header states n addresses, which need not match the number of blocks that follow.
QString header(int n) {
    return QStringLiteral("您的电脑里一共有 %1个IP 地址，分别是：\r\n").arg(n) + dashes + "\r\n";
}
} // namespace

class TestIpReport : public QObject {
    Q_OBJECT
private slots:
    void formatIPAddress_data() {
        QTest::addColumn<uint32_t>("value");
        QTest::addColumn<QString>("dotted");
        QTest::newRow("bytes C0 A8 01 05") << ip("192.168.1.5") << "192.168.1.5";
        QTest::newRow("zero octet") << ip("10.0.0.7") << "10.0.0.7";
        QTest::newRow("mask") << ip("255.255.255.0") << "255.255.255.0";
        QTest::newRow("the Windows broadcast flag 1") << uint32_t(1) << "1.0.0.0";
        QTest::newRow("all zero") << uint32_t(0) << "0.0.0.0";
    }
    void formatIPAddress() {
        QFETCH(uint32_t, value);
        QTEST(FormatIPAddress(value), "dotted");
    }

    void loopbackAndOneCard() {
        FakeIpAddressTable table;
        table.rows = std::vector<IpAddressRow>{{ip("127.0.0.1"), ip("255.0.0.0"), 1},
                                               {ip("192.168.1.5"), ip("255.255.255.0"), 1}};
        QString report;
        QVERIFY(buildIpReport(&table, report));
        QCOMPARE(report, header(2) + block("127.0.0.1", "255.0.0.0", "1.0.0.0") +
                             block("192.168.1.5", "255.255.255.0", "1.0.0.0"));
        QString again = QStringLiteral("old report");
        QVERIFY(buildIpReport(&table, again));
        QCOMPARE(again, report); // replaced, the header not repeated
    }

    void moreRowsThanTheFixedTable() {
        FakeIpAddressTable table;
        // 300 rows exceed a fixed room of 256: the header still counts 300, only 256 blocks
        // follow, and the call reports false.
        table.rows = std::vector<IpAddressRow>(300, IpAddressRow{ip("10.0.0.7"), ip("255.0.0.0"), 0});
        QString report;
        QVERIFY(!buildIpReport(&table, report));
        QVERIFY(report.startsWith(header(300)));
        QCOMPARE(report.count(QStringLiteral("IP 地址 : ")), 256);
        QVERIFY(report.endsWith(dashes + "\r\n"));
    }

    void secondReadFails() {
        FakeIpAddressTable table;
        // The size answer is nonzero but the rows cannot be read: the report becomes a header for
        // zero addresses and the call still succeeds.
        table.size = 52;
        table.rows = std::nullopt;
        QString report = QStringLiteral("old");
        QVERIFY(buildIpReport(&table, report));
        QCOMPARE(report, header(0));
    }

    void tableGrewBetweenTheReads() {
        FakeIpAddressTable table;
        table.size = 28; // room for one row
        // 28 is 4 plus 24 for one row; two rows do not fit, so the report becomes a zero-address
        // header and the call still succeeds.
        table.rows = std::vector<IpAddressRow>(2);
        QString report;
        QVERIFY(buildIpReport(&table, report));
        QCOMPARE(report, header(0));
    }

    void sizeBelowOneLeavesTheReport() {
        FakeIpAddressTable table;
        // A size of 0 returns true without touching the report, so the previous text stays.
        table.size = 0;
        QString report = QStringLiteral("previous");
        QVERIFY(buildIpReport(&table, report));
        QCOMPARE(report, QStringLiteral("previous"));
    }

    void serviceCannotBeCalled() {
        FakeIpAddressTable table;
        // A call that cannot be made returns false and keeps the report; a null table does the
        // same.
        table.callable = false;
        QString report = QStringLiteral("previous");
        QVERIFY(!buildIpReport(&table, report));
        QCOMPARE(report, QStringLiteral("previous"));
        QVERIFY(!buildIpReport(nullptr, report));
    }

    // This machine's table: the loopback address, its mask and no broadcast address.
    void linuxTableHoldsTheLoopback() {
        auto table = makeLinuxIpAddressTable();
        const auto rows = table->read();
        QVERIFY(rows);
        // The required size is 4 bytes plus 24 per row, the same layout that gives the fake its 28
        // for one row.
        QCOMPARE(*table->requiredSize(), uint32_t(4 + 24 * rows->size()));
        const auto loopback = std::find_if(
            rows->begin(), rows->end(), [](const IpAddressRow& r) { return r.address == ip("127.0.0.1"); });
        QVERIFY(loopback != rows->end());
        QCOMPARE(FormatIPAddress(loopback->mask), QStringLiteral("255.0.0.0"));
        QCOMPARE(FormatIPAddress(loopback->broadcast), QStringLiteral("0.0.0.0"));
    }
};

QTEST_GUILESS_MAIN(TestIpReport)
#include "tst_ip_report.moc"
