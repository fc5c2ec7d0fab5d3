#include "shutdown/ShutdownCommands.h"

#include "tests/fakes/Fetch.h"

#include <QTest>

Q_DECLARE_METATYPE(ShutdownAction)

namespace {
QString joined(const std::vector<std::string>& argv) {
    QStringList parts;
    for (const std::string& a : argv)
        parts << QString::fromStdString(a);
    return parts.join(u' ');
}

QString standInFor(const ToolCommand& command, StandIn::Desktop desktop) {
    for (const StandIn& standIn : command.linuxStandIns)
        if (standIn.desktop == desktop)
            return joined(standIn.argv);
    return {};
}
} // namespace

class TestShutdownCommands : public QObject {
    Q_OBJECT
private slots:
    void rows_data() {
        // clang-format off
        QTest::addColumn<ShutdownAction>("action");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("generic");
        QTest::addColumn<QString>("xfce");
        // Each row gives the Windows command line, the generic Linux command, and the command used
        // on Xfce.
        QTest::newRow("shutdown") << ShutdownAction::Shutdown << "shutdown.exe -s" << "systemctl poweroff" << "xfce4-session-logout --halt";
        QTest::newRow("restart") << ShutdownAction::Restart << "shutdown.exe -r" << "systemctl reboot" << "xfce4-session-logout --reboot";
        QTest::newRow("log off") << ShutdownAction::LogOff << "shutdown.exe -l" << "loginctl terminate-session {session}" << "xfce4-session-logout --logout";
        // clang-format on
    }
    void rows() {
        const ToolCommand command = shutdownCommand(fetch<ShutdownAction>("action"));
        QCOMPARE(QString::fromStdString(command.windowsCommandLine), fetch<QString>("windows"));
        QCOMPARE(standInFor(command, StandIn::Desktop::Any), fetch<QString>("generic"));
        QCOMPARE(standInFor(command, StandIn::Desktop::Xfce), fetch<QString>("xfce"));
        // The generic command comes last, after every desktop's own.
        QCOMPARE(command.linuxStandIns.back().desktop, StandIn::Desktop::Any);
        for (const StandIn& standIn : command.linuxStandIns)
            QVERIFY(!standIn.inTerminal);
    }
};

QTEST_GUILESS_MAIN(TestShutdownCommands)
#include "tst_shutdown_commands.moc"
