// F4 through the desktop portal's GlobalShortcuts interface, against a stand-in portal on a bus of the
// test's own (Debian 12's portal has no such interface): the session and binding it asks for, that the
// portal's activations (and only those) reach the program, and that every way of turning the key down ends
// in one refusal.
#include "platform/dbus/ShortcutsPortal.h"
#include "tests/fakes/PrivateSessionBus.h"
#include "tests/fakes/RecordingDBusService.h"
#include "tests/platform_desktop/DBusCalls.h"

#include <QTest>

#include <memory>

namespace {
// The object path every portal request and session path below is built from.
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The identifier plus two texts passed to listen(). Its id is matched against Activated signals
// and against the bound shortcuts.
const ShortcutRequest request{"music-player-toggle", "青禾工具箱", "显示或隐藏在线音乐播放器"};
} // namespace

class TestShortcutsPortal : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSessionBus> bus;
    // Replaced in init() with a connection to that test's private bus.
    QDBusConnection desktop{QString()}; // the portal's side
    // Made anew for each test: a call the last test's program sent as it ended may still be on its way.
    std::unique_ptr<RecordingDBusService> portal;
    // The object under test, on its own connection to the same bus.
    std::unique_ptr<ShortcutsPortal> shortcut;
    int presses = 0;
    int refusals = 0;

    // How the stand-in portal answers: the response code of each request, and the shortcuts it says it bound.
    uint sessionResponse = 0;
    // The response code of the BindShortcuts request. 0 grants, 1 cancels.
    uint bindResponse = 0;
    // When false, the binding answer lists no shortcut, which the program must treat as a refusal.
    bool bindsF4 = true;
    bool hasShortcuts = true; // false: a portal without the interface
    // When false, the BindShortcuts request gets its reply but never its Response signal.
    bool bindAnswered = true; // false: the desktop never answers the binding

    // Turns the caller's unique name into the form used in portal paths. For example, ":1.42"
    // becomes "1.42" and then "1_42".
    static QString senderPart(const QDBusMessage& call) {
        return call.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    }
    // Reads handle_token from the options map, which is the last argument of each request call.
    static QString tokenOf(const QDBusMessage& call) {
        const QVariant options = call.arguments().last();
        return qdbus_cast<QVariantMap>(options).value(QStringLiteral("handle_token")).toString();
    }
    // Builds the path where the Response signal must be emitted. For sender ":1.42" and token
    // qinghe_1 it gives …/request/1_42/qinghe_1.
    static QString requestPath(const QDBusMessage& call) {
        return portalPath + QStringLiteral("/request/") + senderPart(call) + QLatin1Char('/') + tokenOf(call);
    }
    // Uses the sender of the first recorded call, so it needs at least one call. qinghe_2 is the
    // session_handle_token the program sends in CreateSession.
    QString sessionPath() const {
        return portalPath + QStringLiteral("/session/") + senderPart(portal->calls.first()) +
               QStringLiteral("/qinghe_2");
    }

    void playPortal() {
        // Replies at once. Shortcut calls get the request path as their handle, or an
        // UnknownMethod error when the interface is switched off. Any other call, such as Close,
        // gets an empty reply.
        portal->answer = [this](const QDBusMessage& call) {
            if (call.interface() == shortcutsInterface && !hasShortcuts)
                return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("no such interface"));
            if (call.interface() == shortcutsInterface)
                return call.createReply(QVariant::fromValue(QDBusObjectPath(requestPath(call))));
            return call.createReply();
        };
        // Runs after the reply has gone out and emits the Request.Response signal. Close calls and
        // the error case send nothing.
        portal->answered = [this](const QDBusMessage& call) {
            if (call.interface() != shortcutsInterface || !hasShortcuts)
                return;
            QVariantMap results;
            uint response = sessionResponse;
            // CreateSession answers with sessionResponse. Every other shortcut call is taken as
            // the binding and answers with bindResponse.
            if (call.member() == QLatin1String("CreateSession")) {
                results[QStringLiteral("session_handle")] = sessionPath(); // a string, as the portal sends it
            } else if (!bindAnswered) {
                return;
            } else {
                response = bindResponse;
                dbuscalls::Shortcuts bound;
                if (bindsF4)
                    bound << qMakePair(
                        QString::fromStdString(request.id),
                        QVariantMap{{QStringLiteral("description"), QStringLiteral("显示或隐藏")},
                                    {QStringLiteral("trigger_description"), QStringLiteral("F4")}});
                results[QStringLiteral("shortcuts")] = QVariant::fromValue(bound);
            }
            // Sent from the desktop connection, so it appears to come from the portal's name.
            desktop.send(QDBusMessage::createSignal(requestPath(call),
                                                    QStringLiteral("org.freedesktop.portal.Request"),
                                                    QStringLiteral("Response"))
                         << response << results);
        };
    }
    void activated(const QString& session, const QString& id) {
        // Arguments are the session path, the shortcut id, a fixed timestamp and an empty options
        // map.
        desktop.send(QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"))
                     << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234)
                     << QVariantMap());
    }
    void settle() {
        // A blocking round trip through the bus from the desktop side. Signals the desktop sent
        // earlier have reached the bus by the time it returns, and the short wait then lets the
        // program's connection handle them.
        desktop.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        QTest::qWait(50);
    }
    void listen() {
        shortcut->listen(
            request, [this] { ++presses; }, [this] { ++refusals; });
    }
    // Returns once both calls are recorded and their answers have been delivered.
    void listenUntilBound() {
        listen();
        QTRY_COMPARE(portal->members(),
                     QStringList({QStringLiteral("CreateSession"), QStringLiteral("BindShortcuts")}));
        settle();
    }

private slots:
    void initTestCase() { dbuscalls::registerTypes(); }
    // A new bus each test, with the recording service answering on every path under "/" and
    // holding the portal's well-known name.
    void init() {
        bus = std::make_unique<PrivateSessionBus>();
        QVERIFY2(!bus->address().isEmpty(), "no private message bus: is dbus-daemon installed?");
        // Hedged as likely: fresh state avoids carrying over anything from the previous test.
        desktop = bus->connect();
        portal = std::make_unique<RecordingDBusService>();
        QVERIFY(desktop.registerVirtualObject(QStringLiteral("/"), portal.get(), QDBusConnection::SubPath));
        QVERIFY(desktop.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        // Every switch is reset to the granting portal before playPortal() installs the answers.
        presses = refusals = 0;
        sessionResponse = bindResponse = 0;
        bindsF4 = hasShortcuts = bindAnswered = true;
        playPortal();
        shortcut = std::make_unique<ShortcutsPortal>(bus->connect());
    }
    // The shortcut is destroyed first, while the bus still exists.
    void cleanup() {
        shortcut.reset();
        desktop.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        bus.reset();
        portal.reset();
    }

    void createsASessionAndBindsF4() {
        listenUntilBound();
        // One counter supplies every token: qinghe_1 for the CreateSession request, qinghe_2 for
        // the session, qinghe_3 for the binding request.
        QCOMPARE(
            dbuscalls::describe(portal->calls),
            QStringList({portalPath + QStringLiteral(" CreateSession({handle_token=qinghe_1,"
                                                     "session_handle_token=qinghe_2})"),
                         portalPath + QStringLiteral(" BindShortcuts(") + sessionPath() +
                             QStringLiteral("; (music-player-toggle:{description=显示或隐藏在线音乐播放器,"
                                            "preferred_trigger=F4}); ; {handle_token=qinghe_3})")}));
        QCOMPARE(portal->calls.first().interface(), shortcutsInterface);
        QCOMPARE(refusals, 0);
        // Reported as global only after the portal bound F4.
        QVERIFY(shortcut->isGlobal());
    }

    void activationsOfTheShortcutReachTheProgram() {
        listenUntilBound();
        // Only the third signal matches both the session and the id.
        activated(sessionPath() + QStringLiteral("x"), QString::fromStdString(request.id)); // another session
        activated(sessionPath(), QStringLiteral("another-shortcut"));
        // Signals from one sender arrive in order, so once presses rises the first two have
        // already been handled. settle() then rules out a late extra press.
        activated(sessionPath(), QString::fromStdString(request.id)); // sent last, so handled last
        QTRY_VERIFY(presses > 0);
        settle();
        QCOMPARE(presses, 1);
        QCOMPARE(refusals, 0);
    }

    void stopClosesTheSession() {
        listenUntilBound();
        const QString session = sessionPath();
        portal->calls.clear();
        shortcut->stop();
        // stop() closes the session on the Session interface and makes no other call.
        QTRY_COMPARE(dbuscalls::describe(portal->calls), QStringList(session + QStringLiteral(" Close()")));
        QCOMPARE(portal->calls.first().interface(), QStringLiteral("org.freedesktop.portal.Session"));
        // An activation for the closed session must no longer count as a press.
        activated(session, QString::fromStdString(request.id));
        settle();
        QCOMPARE(presses, 0);
    }

    void refusedKey_data() {
        QTest::addColumn<bool>("hasShortcuts");
        QTest::addColumn<uint>("sessionResponse");
        QTest::addColumn<uint>("bindResponse");
        QTest::addColumn<bool>("bindsF4");
        QTest::addColumn<QStringList>("calls");
        const QStringList both{QStringLiteral("CreateSession"), QStringLiteral("BindShortcuts"),
                               QStringLiteral("Close")};
        // Rows without a session stop after CreateSession. Rows that got a session but no binding
        // also close it.
        QTest::newRow("portal without shortcuts")
            << false << 0u << 0u << true << QStringList(QStringLiteral("CreateSession"));
        QTest::newRow("session refused")
            << true << 2u << 0u << true << QStringList(QStringLiteral("CreateSession"));
        QTest::newRow("user cancels") << true << 0u << 1u << true << both;
        QTest::newRow("F4 not bound") << true << 0u << 0u << false << both;
    }
    void refusedKey() {
        QFETCH(bool, hasShortcuts);
        QFETCH(uint, sessionResponse);
        QFETCH(uint, bindResponse);
        QFETCH(bool, bindsF4);
        QFETCH(QStringList, calls);
        this->hasShortcuts = hasShortcuts;
        this->sessionResponse = sessionResponse;
        this->bindResponse = bindResponse;
        this->bindsF4 = bindsF4;
        listen();
        // Exactly one refusal. The second check after settle() shows no later answer adds another,
        // and no further call is made.
        QTRY_COMPARE(refusals, 1);
        QTRY_COMPARE(portal->members(), calls);
        settle();
        QCOMPARE(refusals, 1);
        QCOMPARE(portal->members(), calls);
    }

    // A question the desktop leaves open is withdrawn at its deadline, and the key refused: F4 then works in
    // the program's windows, as where the portal refused it.
    void bindingLeftUnansweredIsRefusedAtTheDeadline() {
        using namespace std::chrono_literals;
        bindAnswered = false;
        // Replaced before listen() so the shortened deadlines apply.
        shortcut = std::make_unique<ShortcutsPortal>(bus->connect(), PortalDeadlines{5s, 300ms});
        listen();
        QTRY_COMPARE(refusals, 1);
        QTRY_COMPARE(portal->members(),
                     QStringList({QStringLiteral("CreateSession"), QStringLiteral("BindShortcuts"),
                                  QStringLiteral("Close"), QStringLiteral("Close")}));
        // The unanswered binding request is withdrawn first, then the session is closed.
        QCOMPARE(portal->calls.at(2).interface(), QStringLiteral("org.freedesktop.portal.Request"));
        QCOMPARE(portal->calls.at(3).interface(), QStringLiteral("org.freedesktop.portal.Session"));
    }

    void withoutThePortalTheKeyIsRefused() {
        // Releases the well-known name, so calls to the portal find no one to answer them.
        QVERIFY(desktop.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")));
        listen();
        QTRY_COMPARE(refusals, 1);
    }
};

QTEST_MAIN(TestShortcutsPortal)
#include "tst_shortcuts_portal.moc"
