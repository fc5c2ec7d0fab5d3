// Which of the desktop's ways to report F4 the program takes, from the names on its session bus (a bus of
// the test's own).
#include "platform/dbus/DesktopGlobalShortcut.h"
#include "platform/dbus/KdeGlobalShortcut.h"
#include "platform/dbus/ShortcutsPortal.h"
#include "tests/fakes/PrivateSessionBus.h"

#include <QTest>

class TestDesktopGlobalShortcut : public QObject {
    Q_OBJECT

private slots:
    void routeFromTheBus_data() {
        QTest::addColumn<QStringList>("running");   // names owned on the bus
        QTest::addColumn<QStringList>("startable"); // names the bus would start on demand
        QTest::addColumn<QString>("route");
        const QString kde = QStringLiteral("org.kde.kglobalaccel");
        const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
        QTest::newRow("nothing") << QStringList() << QStringList() << "none";
        QTest::newRow("KDE") << QStringList(kde) << QStringList() << "kde";
        QTest::newRow("KDE and the portal") << QStringList({portal, kde}) << QStringList() << "kde";
        QTest::newRow("portal running") << QStringList(portal) << QStringList() << "portal";
        QTest::newRow("portal started on demand") << QStringList() << QStringList(portal) << "portal";
        // Started on demand outside Plasma, KDE's service could not grab keys on Wayland.
        QTest::newRow("KDE only startable") << QStringList() << QStringList(kde) << "none";
    }
    void routeFromTheBus() {
        QFETCH(QStringList, running);
        QFETCH(QStringList, startable);
        QFETCH(QString, route);
        PrivateSessionBus bus(startable);
        QVERIFY2(!bus.address().isEmpty(), "no private message bus: is dbus-daemon installed?");
        QDBusConnection desktop = bus.connect();
        for (const QString& name : running)
            QVERIFY(desktop.registerService(name));

        const std::shared_ptr<GlobalShortcut> shortcut =
            makeDesktopGlobalShortcut(bus.connect(), QStringLiteral("qinghe-toolbox"));
        QString found = QStringLiteral("none");
        if (dynamic_cast<KdeGlobalShortcut*>(shortcut.get()))
            found = QStringLiteral("kde");
        else if (dynamic_cast<ShortcutsPortal*>(shortcut.get()))
            found = QStringLiteral("portal");
        else if (shortcut)
            found = QStringLiteral("other");
        QCOMPARE(found, route);
    }

    void noBusNoRoute() {
        QVERIFY(!makeDesktopGlobalShortcut(QDBusConnection(QStringLiteral("never connected")),
                                           QStringLiteral("qinghe-toolbox")));
    }
};

QTEST_MAIN(TestDesktopGlobalShortcut)
#include "tst_desktop_global_shortcut.moc"
