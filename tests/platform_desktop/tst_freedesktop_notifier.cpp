#include "platform/dbus/FreedesktopNotifier.h"

#include "tests/fakes/Fetch.h"
#include "tests/fakes/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(NotificationEnd)

namespace {
const QString busName = QStringLiteral("tst_freedesktop_notifier");

// The desktop's notification server as the freedesktop interface describes it, recording every call. It
// answers from a thread of its own, as a server in another process would.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct NotifyCall {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
        uint answeredId;
    };

    QList<NotifyCall> notifies() const {
        QMutexLocker lock(&mutex_);
        return notifies_;
    }
    QList<uint> closes() const {
        QMutexLocker lock(&mutex_);
        return closes_;
    }

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expireTimeout) {
        QMutexLocker lock(&mutex_);
        const uint id = replacesId ? replacesId : nextId_++;
        notifies_.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, id});
        return id;
    }
    void CloseNotification(uint id) {
        QMutexLocker lock(&mutex_);
        closes_.append(id);
    }

private:
    mutable QMutex mutex_;
    QList<NotifyCall> notifies_;
    QList<uint> closes_;
    uint nextId_ = 41;
};

// Two connections to a private bus: the program's, and the notification server's.
struct Desktop {
    PrivateSessionBus bus;
    std::optional<QDBusConnection> program;
    std::optional<QDBusConnection> serverConnection;
    FakeNotificationServer server;
    QThread serverThread;

    // startable: what the bus would start for a name that no one owns (see PrivateSessionBus).
    explicit Desktop(const QStringList& startable = {},
                     PrivateSessionBus::Start start = PrivateSessionBus::Start::Fails)
        : bus(startable, start) {
        if (bus.address().isEmpty())
            return;
        program = QDBusConnection::connectToBus(bus.address(), busName + QStringLiteral("-program"));
        serverConnection = QDBusConnection::connectToBus(bus.address(), busName + QStringLiteral("-server"));
        server.moveToThread(&serverThread);
        serverThread.start();
    }
    ~Desktop() {
        if (serverThread.isRunning()) {
            // Only the server's own thread may hand it back.
            QThread* here = QThread::currentThread();
            QMetaObject::invokeMethod(
                &server, [this, here] { server.moveToThread(here); }, Qt::BlockingQueuedConnection);
            serverThread.quit();
            serverThread.wait();
        }
        QDBusConnection::disconnectFromBus(busName + QStringLiteral("-program"));
        QDBusConnection::disconnectFromBus(busName + QStringLiteral("-server"));
    }

    bool runServer() {
        return serverConnection->registerObject(FreedesktopNotifier::path, &server,
                                                QDBusConnection::ExportAllSlots) &&
               serverConnection->registerService(FreedesktopNotifier::service);
    }
    // The server's signals, as the desktop sends them when the user acts.
    void signal(const QString& name, const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createSignal(FreedesktopNotifier::path, FreedesktopNotifier::service, name);
        message.setArguments(arguments);
        QVERIFY(serverConnection->send(message));
    }
};

// What the program's callbacks were told.
struct Told {
    QStringList actions;
    QList<NotificationEnd> ends;
    DesktopNotifier::Callbacks callbacks() {
        return {[this](const std::string& key) { actions << QString::fromStdString(key); },
                [this](NotificationEnd end) { ends << end; }};
    }
};

DesktopNotification reminder(bool urgent) {
    DesktopNotification n;
    n.appName = "青禾工具箱";
    n.appId = "cn.qinghe.toolbox";
    n.summary = "青禾工具箱-关机小工具 提示您：";
    n.body = "还有0小时4分钟59秒执行预定操作";
    n.actions = {{"default", "打开关机工具"}, {"postpone-5m", "推迟5分钟"}};
    n.urgent = urgent;
    return n;
}
} // namespace

#define REQUIRE_DESKTOP(desktop)                                                                             \
    REQUIRE_PRIVATE_BUS((desktop).bus);                                                                      \
    QVERIFY((desktop).program->isConnected());                                                               \
    QVERIFY((desktop).runServer())

class TestFreedesktopNotifier : public QObject {
    Q_OBJECT
private slots:
    // Added only where a server answers on the bus.
    void offeredOnlyWithAServer() {
        Desktop desktop;
        REQUIRE_PRIVATE_BUS(desktop.bus);
        QVERIFY(!FreedesktopNotifier::offeredOn(*desktop.program));
        QVERIFY(desktop.runServer());
        QVERIFY(FreedesktopNotifier::offeredOn(*desktop.program));
        QVERIFY(!FreedesktopNotifier::offeredOn(QDBusConnection(QStringLiteral("not connected"))));
    }

    void notifyArguments_data() {
        QTest::addColumn<bool>("urgent");
        QTest::addColumn<int>("expireTimeout");
        QTest::newRow("urgent: stays until answered") << true << 0;
        QTest::newRow("plain: the server's own time") << false << -1;
    }
    void notifyArguments() {
        Desktop desktop;
        REQUIRE_DESKTOP(desktop);
        FreedesktopNotifier notifier(*desktop.program);
        Told told;
        const bool urgent = fetch<bool>("urgent");
        QVERIFY(notifier.show(reminder(urgent), told.callbacks()) != 0);
        QTRY_COMPARE(desktop.server.notifies().size(), 1);

        const FakeNotificationServer::NotifyCall n = desktop.server.notifies().front();
        QCOMPARE(n.appName, QStringLiteral("青禾工具箱"));
        QCOMPARE(n.replacesId, 0u);
        QCOMPARE(n.appIcon, QStringLiteral("cn.qinghe.toolbox"));
        QCOMPARE(n.summary, QStringLiteral("青禾工具箱-关机小工具 提示您："));
        QCOMPARE(n.body, QStringLiteral("还有0小时4分钟59秒执行预定操作"));
        QCOMPARE(n.actions, QStringList({"default", "打开关机工具", "postpone-5m", "推迟5分钟"}));
        QCOMPARE(n.expireTimeout, fetch<int>("expireTimeout"));
        QStringList hintNames = n.hints.keys();
        hintNames.sort();
        if (urgent) {
            QCOMPARE(hintNames, QStringList({"desktop-entry", "resident", "urgency"}));
            QCOMPARE(n.hints.value("urgency").metaType(), QMetaType::fromType<uchar>()); // a byte
            QCOMPARE(n.hints.value("urgency").value<uchar>(), uchar(2));                 // critical
            QCOMPARE(n.hints.value("resident"), QVariant(true));
        } else {
            QCOMPARE(hintNames, QStringList({"desktop-entry"}));
        }
        QCOMPARE(n.hints.value("desktop-entry"), QVariant(QStringLiteral("cn.qinghe.toolbox")));
    }

    // A new content replaces the notification shown, even when given before the server told its number;
    // it makes no second sound.
    void updateReplaces() {
        Desktop desktop;
        REQUIRE_DESKTOP(desktop);
        FreedesktopNotifier notifier(*desktop.program);
        Told told;
        const DesktopNotifier::Id id = notifier.show(reminder(true), told.callbacks());
        DesktopNotification later = reminder(true);
        later.body = "还有0小时4分钟58秒执行预定操作";
        notifier.update(id, later); // before the server's answer
        QTRY_COMPARE(desktop.server.notifies().size(), 2);
        later.body = "还有0小时4分钟57秒执行预定操作";
        notifier.update(id, later);
        QTRY_COMPARE(desktop.server.notifies().size(), 3);

        const QList<FakeNotificationServer::NotifyCall> n = desktop.server.notifies();
        QCOMPARE(n[1].replacesId, n[0].answeredId);
        QCOMPARE(n[1].body, QStringLiteral("还有0小时4分钟58秒执行预定操作"));
        QCOMPARE(n[2].replacesId, n[0].answeredId);
        QCOMPARE(n[2].body, QStringLiteral("还有0小时4分钟57秒执行预定操作"));
        QVERIFY(!n[0].hints.contains("suppress-sound"));
        QCOMPARE(n[2].hints.value("suppress-sound"), QVariant(true));
    }

    // ActionInvoked reaches the callback of that notification only; signals about other programs'
    // notifications are none of its business.
    void actionReachesTheCallback() {
        Desktop desktop;
        REQUIRE_DESKTOP(desktop);
        FreedesktopNotifier notifier(*desktop.program);
        Told told;
        notifier.show(reminder(true), told.callbacks());
        QTRY_COMPARE(desktop.server.notifies().size(), 1);
        const uint serverId = desktop.server.notifies().front().answeredId;
        desktop.signal(QStringLiteral("ActionInvoked"), {serverId + 1, QStringLiteral("postpone-5m")});
        desktop.signal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("postpone-5m")});
        QTRY_COMPARE(told.actions, QStringList({"postpone-5m"}));
        QVERIFY(told.ends.isEmpty());
    }

    void closedReasons_data() {
        QTest::addColumn<uint>("reason");
        QTest::addColumn<NotificationEnd>("end");
        QTest::newRow("1 expired") << 1u << NotificationEnd::Expired;
        QTest::newRow("2 dismissed") << 2u << NotificationEnd::DismissedByUser;
        QTest::newRow("3 closed") << 3u << NotificationEnd::ClosedByProgram;
        QTest::newRow("4 undefined") << 4u << NotificationEnd::Other;
    }
    // NotificationClosed reaches the callback once; after it the notification is gone for the program too.
    void closedReasons() {
        Desktop desktop;
        REQUIRE_DESKTOP(desktop);
        FreedesktopNotifier notifier(*desktop.program);
        Told told;
        const DesktopNotifier::Id id = notifier.show(reminder(true), told.callbacks());
        QTRY_COMPARE(desktop.server.notifies().size(), 1);
        const uint serverId = desktop.server.notifies().front().answeredId;
        desktop.signal(QStringLiteral("NotificationClosed"), {serverId, fetch<uint>("reason")});
        QTRY_COMPARE(told.ends.size(), 1);
        QCOMPARE(told.ends.front(), fetch<NotificationEnd>("end"));

        desktop.signal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("default")});
        notifier.update(id, reminder(true));
        notifier.close(id);
        QTest::qWait(100);
        QVERIFY(told.actions.isEmpty());
        QCOMPARE(desktop.server.notifies().size(), 1);
        QVERIFY(desktop.server.closes().isEmpty());
    }

    // Closed by the program: CloseNotification with the server's number, also when the program closes it
    // before the server has told that number; its callbacks are done with.
    void closeByTheProgram() {
        Desktop desktop;
        REQUIRE_DESKTOP(desktop);
        FreedesktopNotifier notifier(*desktop.program);
        Told told;
        const DesktopNotifier::Id shown = notifier.show(reminder(true), told.callbacks());
        QTRY_COMPARE(desktop.server.notifies().size(), 1);
        const uint serverId = desktop.server.notifies().front().answeredId;
        notifier.close(shown);
        QTRY_COMPARE(desktop.server.closes(), QList<uint>({serverId}));

        notifier.close(notifier.show(reminder(true), told.callbacks())); // closed at once
        QTRY_COMPARE(desktop.server.closes().size(), 2);
        QCOMPARE(desktop.server.closes().back(), desktop.server.notifies().back().answeredId);

        desktop.signal(QStringLiteral("NotificationClosed"), {serverId, 3u});
        desktop.signal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("default")});
        QTest::qWait(100);
        QVERIFY(told.ends.isEmpty());
        QVERIFY(told.actions.isEmpty());
    }

    // When the program ends, what it still shows goes: its actions would reach nobody. That includes a
    // notification whose number the server has not told yet when the program ends, shown or already closed
    // by the program.
    void endingProgramClosesWhatItShows_data() {
        QTest::addColumn<bool>("answerSeen");
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("answered") << true << false;
        QTest::newRow("answer still on its way") << false << false;
        QTest::newRow("closed before the answer came") << false << true;
    }
    void endingProgramClosesWhatItShows() {
        QFETCH(bool, answerSeen);
        QFETCH(bool, closedFirst);
        Desktop desktop;
        REQUIRE_DESKTOP(desktop);
        auto notifier = std::make_unique<FreedesktopNotifier>(*desktop.program);
        Told told;
        const DesktopNotifier::Id id = notifier->show(reminder(true), told.callbacks());
        if (closedFirst)
            notifier->close(id);
        if (answerSeen) {
            QTRY_COMPARE(desktop.server.notifies().size(), 1);
            QTest::qWait(300); // the answer reaches the program
        }
        // Otherwise no event has been processed since the call, so its answer has not reached the program.
        notifier.reset();
        QCOMPARE(desktop.server.notifies().size(), 1);
        QCOMPARE(desktop.server.closes(), QList<uint>({desktop.server.notifies().front().answeredId}));
    }

    // A server that the bus only starts on demand counts only when it answers within a second or two. One
    // that comes up later gets nothing of the reminder the program has given up on (its actions would reach
    // nobody), as if there had been no server then; the next reminder finds it running.
    void startedOnDemand_data() {
        QTest::addColumn<int>("upAfterMs"); // when the started server takes its name
        QTest::addColumn<int>("notifies");  // what it gets of the first reminder
        QTest::newRow("up at once") << 100 << 1;
        QTest::newRow("up after the program gave up") << 3000 << 0;
    }
    void startedOnDemand() {
        QFETCH(int, upAfterMs);
        QFETCH(int, notifies);
        Desktop desktop({FreedesktopNotifier::service}, PrivateSessionBus::Start::Hangs);
        REQUIRE_PRIVATE_BUS(desktop.bus);
        QVERIFY(FreedesktopNotifier::offeredOn(*desktop.program));
        FreedesktopNotifier notifier(*desktop.program);
        Told told;
        const DesktopNotifier::Id id = notifier.show(reminder(true), told.callbacks());
        QTest::qWait(upAfterMs);
        QVERIFY(desktop.runServer()); // what the bus held back for the server reaches it now
        QTest::qWait(500);
        notifier.update(id, reminder(true));
        QTest::qWait(300);
        QCOMPARE(desktop.server.notifies().size(), notifies * 2); // shown, then replaced
        if (notifies) {
            const uint serverId = desktop.server.notifies().front().answeredId;
            desktop.signal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("postpone-5m")});
            QTRY_COMPARE(told.actions, QStringList({"postpone-5m"}));
        }

        notifier.show(reminder(true), told.callbacks());
        QTRY_COMPARE(desktop.server.notifies().size(), notifies * 2 + 1);
        QCOMPARE(desktop.server.notifies().back().replacesId, 0u);
    }

    // A server that fails the call leaves nothing behind: no callback, no later call.
    void refusedByTheServer() {
        Desktop desktop;
        REQUIRE_PRIVATE_BUS(desktop.bus);
        FreedesktopNotifier notifier(*desktop.program); // no server on the bus
        Told told;
        const DesktopNotifier::Id id = notifier.show(reminder(true), told.callbacks());
        QTest::qWait(200);
        notifier.update(id, reminder(true));
        notifier.close(id);
        QVERIFY(told.actions.isEmpty());
        QVERIFY(told.ends.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFreedesktopNotifier)
#include "tst_freedesktop_notifier.moc"
