/*
 * Checks text parsers fed literal input rather than the live system. splitCommandLine and
 * joinCommandLine handle Windows-style quoting. desktopFromXdg maps a desktop string,
 * mountedDrives reads a mounts table, and defaultGateway reads a route table. The round-trip test
 * reuses the split table, passing each expected argv through join and then split.
 */
#include "platform/CommandLine.h"
#include "platform/linux/Desktop.h"
#include "platform/linux/SystemFacts.h"

#include <QTest>

using Args = std::vector<std::string>;
// This lets std::vector<std::string> serve as a QTest column type; addColumn<Args> needs it.
Q_DECLARE_METATYPE(Args)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // A backslash escapes only before a quote. An even run of backslashes before a quote is halved
    // and the quote still closes, so a "b\\" c yields b\. A doubled quote inside quotes yields one
    // quote, and an unclosed quote runs to the end. Blanks and tabs separate arguments; ;, | and
    // $( ) do not. An empty pair of quotes gives an empty argument, while blanks alone give none.
    void split_data() {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<Args>("expected");
        QTest::newRow("program only") << "calc.exe" << Args{"calc.exe"};
        QTest::newRow("trailing blank") << "NotePad " << Args{"NotePad"};
        QTest::newRow("empty") << "" << Args{};
        QTest::newRow("blanks only") << "   " << Args{};
        QTest::newRow("arguments") << "shutdown.exe -s" << Args{"shutdown.exe", "-s"};
        QTest::newRow("quoted path") << "\"C:\\Program Files\\x.exe\" a" << Args{"C:\\Program Files\\x.exe", "a"};
        QTest::newRow("backslashes kept") << "EXPLORER.EXE C:\\" << Args{"EXPLORER.EXE", "C:\\"};
        QTest::newRow("escaped quote") << "a \\\"b\\\"" << Args{"a", "\"b\""};
        QTest::newRow("even backslashes before quote") << "a \"b\\\\\" c" << Args{"a", "b\\", "c"};
        QTest::newRow("doubled quote inside quotes") << "\"a\"\"b\"" << Args{"a\"b"};
        QTest::newRow("shell syntax is plain text") << "echo a;rm -rf x | cat $(id)" << Args{"echo", "a;rm", "-rf", "x", "|", "cat", "$(id)"};
        QTest::newRow("unclosed quote") << "a \"b c" << Args{"a", "b c"};
        QTest::newRow("empty quoted argument") << "a \"\"" << Args{"a", ""};
        QTest::newRow("tabs separate") << "a\tb" << Args{"a", "b"};
        QTest::newRow("chinese") << "记事本 文件.txt" << Args{"记事本", "文件.txt"};
        // clang-format on
    }
    void split() {
        QFETCH(QString, line);
        QFETCH(Args, expected);
        QCOMPARE(splitCommandLine(line.toStdString()), expected);
    }

    // Every argv of the table comes back from the line joined out of it.
    void joinRoundTrips_data() {
        // Calling split_data adds its columns and rows, so every split case is also a round-trip
        // case. The two extra rows leave line empty because only expected is read.
        split_data();
        // The argument ends in a backslash and holds a blank, so the join must double that
        // backslash or it would escape the closing quote.
        QTest::newRow("trailing backslash in blanks") << "" << Args{"C:\\Program Files\\", "x"};
        QTest::newRow("quote after backslashes") << "" << Args{"a\\\\\"b c"};
    }
    void joinRoundTrips() {
        QFETCH(Args, expected);
        QCOMPARE(splitCommandLine(joinCommandLine(expected)), expected);
    }

    void longAndQuoteHeavyLinesDoNotBreak() {
        const std::string quotes(10000, '"');
        QCOMPARE(splitCommandLine(quotes).size(), size_t(1));
        const std::string longLine = "prog " + std::string(10000, 'x');
        QCOMPARE(splitCommandLine(longLine).at(1).size(), size_t(10000));
    }

    // GNOME is recognized inside the list ubuntu:GNOME. Unknown names and an empty value give Any.
    void desktopFromXdg_data() {
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<int>("desktop");
        QTest::newRow("gnome") << "GNOME" << int(StandIn::Desktop::Gnome);
        QTest::newRow("ubuntu gnome") << "ubuntu:GNOME" << int(StandIn::Desktop::Gnome);
        QTest::newRow("kde") << "KDE" << int(StandIn::Desktop::Kde);
        QTest::newRow("xfce") << "XFCE" << int(StandIn::Desktop::Xfce);
        QTest::newRow("unknown") << "LXQt" << int(StandIn::Desktop::Any);
        QTest::newRow("unset") << "" << int(StandIn::Desktop::Any);
    }
    void desktopFromXdg() {
        QFETCH(QString, xdg);
        QFETCH(int, desktop);
        // The :: picks the free function over this slot of the same name.
        QCOMPARE(int(::desktopFromXdg(xdg.toStdString())), desktop);
    }

    // Root leads the list and is the whole result for empty input. /proc, /boot/efi, the squashfs
    // loop mount and tmpfs /run are dropped, and the \040 in a mount point becomes a blank.
    void mountedDrivesStartAtRootAndSkipSystemMounts() {
        const std::string mounts = "/dev/sda2 / ext4 rw 0 0\n"
                                   "proc /proc proc rw 0 0\n"
                                   "/dev/sda1 /boot/efi vfat rw 0 0\n"
                                   "/dev/sdb1 /media/user/My\\040Disk ext4 rw 0 0\n"
                                   "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
                                   "/dev/sdc1 /mnt/data xfs rw 0 0\n"
                                   "tmpfs /run tmpfs rw 0 0\n";
        QCOMPARE(mountedDrives(mounts), (Args{"/", "/media/user/My Disk", "/mnt/data"}));
        QCOMPARE(mountedDrives(""), Args{"/"});
    }

    // Only the row whose destination is 00000000 gives the gateway. Its bytes 0100A8C0 are read
    // from the end, C0 A8 00 01, which yields 192.168.0.1. A header with no rows gives an empty
    // string.
    void defaultGatewayFromRouteTable() {
        const std::string route = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
                                  "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"
                                  "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\n";
        QCOMPARE(defaultGateway(route), std::string("192.168.0.1"));
        QCOMPARE(defaultGateway("Iface\tDestination\tGateway\n"), std::string());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
