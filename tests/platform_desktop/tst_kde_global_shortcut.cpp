// F4 through KDE's global shortcut service, against a stand-in service on a bus of the test's own: what the
// program registers, and that the presses the service reports (and only those) reach the program.
#include "platform/dbus/KdeGlobalShortcut.h"
#include "tests/fakes/PrivateSessionBus.h"
#include "tests/fakes/RecordingDBusService.h"
#include "tests/platform_desktop/DBusCalls.h"

#include <QDBusConnectionInterface>
#include <QTest>

#include <memory>

namespace {
const QString component = QStringLiteral("qinghe-toolbox");
const QString componentPath = QStringLiteral("/component/qinghe_toolbox");
const ShortcutRequest request{"music-player-toggle", "青禾工具箱", "显示或隐藏在线音乐播放器"};
const QString actionId =
    QStringLiteral("qinghe-toolbox,music-player-toggle,青禾工具箱,显示或隐藏在线音乐播放器");
constexpr int keyF4 = 0x01000033;
const QString f4 = QStringLiteral("(%1,0,0,0)").arg(keyF4);
} // namespace

class TestKdeGlobalShortcut : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSessionBus> bus;
    QDBusConnection desktop{QString()}; // the service's side
    // Made anew for each test: a call the last test's program sent as it ended may still be on its way.
    std::unique_ptr<RecordingDBusService> service;
    std::unique_ptr<KdeGlobalShortcut> shortcut;
    int presses = 0;
    int refusals = 0;

    // The service grants the keys the test says; none: it fails the call.
    void grant(const std::optional<QList<KdeKeySequence>>& keys) {
        service->answer = [keys](const QDBusMessage& call) {
            if (call.member() == QLatin1String("getComponent"))
                return call.createReply(QVariant::fromValue(QDBusObjectPath(componentPath)));
            if (call.member() != QLatin1String("setShortcutKeys"))
                return call.createReply();
            if (!keys)
                return call.createErrorReply(QStringLiteral("org.kde.kglobalaccel.NoSuchComponent"),
                                             QStringLiteral("no such component"));
            return call.createReply(QVariant::fromValue(*keys));
        };
    }
    void pressedSignal(const QString& action) {
        desktop.send(QDBusMessage::createSignal(componentPath,
                                                QStringLiteral("org.kde.kglobalaccel.Component"),
                                                QStringLiteral("globalShortcutPressed"))
                     << component << action << qlonglong(1234));
    }
    // The program subscribes once it knows the component's path: press until it hears.
    bool pressUntilHeard() {
        return QTest::qWaitFor([&] {
            pressedSignal(QString::fromStdString(request.id));
            QTest::qWait(20);
            return presses > 0;
        });
    }
    // Every message sent so far, both ways, has been handled.
    void settle() {
        desktop.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        QTest::qWait(50);
    }
    void listen() {
        shortcut->listen(
            request, [this] { ++presses; }, [this] { ++refusals; });
    }

private slots:
    void initTestCase() { dbuscalls::registerTypes(); }
    void init() {
        bus = std::make_unique<PrivateSessionBus>();
        QVERIFY2(!bus->address().isEmpty(), "no private message bus: is dbus-daemon installed?");
        desktop = bus->connect();
        service = std::make_unique<RecordingDBusService>();
        QVERIFY(desktop.registerVirtualObject(QStringLiteral("/"), service.get(), QDBusConnection::SubPath));
        QVERIFY(desktop.registerService(QStringLiteral("org.kde.kglobalaccel")));
        presses = refusals = 0;
        shortcut = std::make_unique<KdeGlobalShortcut>(bus->connect(), component);
    }
    void cleanup() {
        shortcut.reset();
        desktop.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        bus.reset();
        service.reset();
    }

    void registersTheActionWithF4AsItsKey() {
        grant(QList<KdeKeySequence>{{{keyF4, 0, 0, 0}}});
        listen();
        QTRY_VERIFY(service->members().contains(QStringLiteral("getComponent")));
        QCOMPARE(dbuscalls::describe(service->calls),
                 QStringList({QStringLiteral("/kglobalaccel doRegister(") + actionId + QLatin1Char(')'),
                              QStringLiteral("/kglobalaccel setShortcutKeys(") + actionId +
                                  QStringLiteral("; ") + f4 + QStringLiteral("; 8)"),
                              QStringLiteral("/kglobalaccel setShortcutKeys(") + actionId +
                                  QStringLiteral("; ") + f4 + QStringLiteral("; 2)"),
                              QStringLiteral("/kglobalaccel getComponent(qinghe-toolbox)")}));
        QCOMPARE(service->calls.first().interface(), QStringLiteral("org.kde.KGlobalAccel"));
        QVERIFY(shortcut->isGlobal());
    }

    void pressesOfTheActionReachTheProgram() {
        grant(QList<KdeKeySequence>{{{keyF4, 0, 0, 0}}});
        listen();
        QVERIFY(pressUntilHeard());
        settle();
        presses = 0;
        pressedSignal(QStringLiteral("another-action")); // sent first, so handled first
        pressedSignal(QString::fromStdString(request.id));
        QTRY_VERIFY(presses > 0);
        settle();
        QCOMPARE(presses, 1);
        QCOMPARE(refusals, 0);
    }

    void stopFreesTheKey() {
        grant(QList<KdeKeySequence>{{{keyF4, 0, 0, 0}}});
        listen();
        QVERIFY(pressUntilHeard());
        settle();
        service->calls.clear();
        presses = 0;
        shortcut->stop();
        QTRY_COMPARE(dbuscalls::describe(service->calls),
                     QStringList(QStringLiteral("/kglobalaccel setInactive(") + actionId + QLatin1Char(')')));
        pressedSignal(QString::fromStdString(request.id));
        settle();
        QCOMPARE(presses, 0);
        QCOMPARE(refusals, 0);
    }

    // The key cannot be had: the program is told once, and leaves the action without a key.
    void refusedKey_data() {
        QTest::addColumn<std::optional<QList<KdeKeySequence>>>("answer"); // none: the service fails the call
        QTest::newRow("F4 held by another program") << std::optional(QList<KdeKeySequence>());
        QTest::newRow("only an empty sequence") << std::optional(QList<KdeKeySequence>{{}});
        QTest::newRow("the service fails") << std::optional<QList<KdeKeySequence>>();
    }
    void refusedKey() {
        QFETCH(std::optional<QList<KdeKeySequence>>, answer);
        grant(answer);
        listen();
        QTRY_COMPARE(refusals, 1);
        QTRY_VERIFY(service->members().contains(QStringLiteral("setInactive")));
        settle();
        QVERIFY(!service->members().contains(QStringLiteral("getComponent")));
        QCOMPARE(refusals, 1);
        QCOMPARE(presses, 0);
    }

    // A key the user gave the action in the desktop's settings instead of F4 still makes it global.
    void anotherKeyOfTheUsersChoiceCounts() {
        grant(QList<KdeKeySequence>{{{0x01000035, 0, 0, 0}}}); // F6
        listen();
        QVERIFY(pressUntilHeard());
        QCOMPARE(refusals, 0);
    }

    void withoutTheServiceTheKeyIsRefused() {
        QVERIFY(desktop.unregisterService(QStringLiteral("org.kde.kglobalaccel")));
        listen();
        QTRY_COMPARE(refusals, 1);
    }
};

QTEST_MAIN(TestKdeGlobalShortcut)
#include "tst_kde_global_shortcut.moc"
