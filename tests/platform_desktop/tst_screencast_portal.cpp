/*
 * Runs the screen-cast portal conversation against a fake portal on a private bus, both through
 * ScreenCastPortal directly and through the capture that makePortalScreenCapture builds on it.
 * Each test gets a fresh pair of connections and a fresh fake from init(). The conversation's two
 * callbacks store either the opened stream or the failure reason in optionals, and waitForOutcome
 * polls them. The tests then check the fake's recorded calls in order, the options sent to
 * SelectSources, and the states the capture reports. cleanup() destroys the conversation and the
 * fake before it drops the connections.
 */
#include "FakeScreenCastPortal.h"
#include "platform/dbus/PortalScreenCapture.h"
#include "platform/dbus/ScreenCastPortal.h"
#include "tests/fakes/CapturedLog.h"
#include "tests/fakes/PrivateSessionBus.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Needed so QFETCH and QTest::addColumn can carry CaptureState values in the data tables.
Q_DECLARE_METATYPE(CaptureState)

namespace {
// The calls a granted conversation makes, in this order. No Session.Close follows, because the
// session stays open while the stream is in use.
const QStringList wholeConversation{QStringLiteral("CreateSession"), QStringLiteral("SelectSources"),
                                    QStringLiteral("Start"), QStringLiteral("OpenPipeWireRemote")};
} // namespace

class TestScreenCastPortal : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSessionBus> bus_;
    // Held in optionals so cleanup() can drop them after disconnecting them by name.
    std::optional<QDBusConnection> desktop_, program_;
    // Reset to null in some rows to model a desktop with no portal on the bus.
    std::unique_ptr<FakeScreenCastPortal> portal_;
    std::unique_ptr<ScreenCastPortal> conversation_;
    // Set by the success callback. At most one of this and failed_ is expected per conversation.
    std::optional<PortalStream> opened_;
    // Set by the failure callback with the reason the conversation gives.
    std::optional<CaptureState> failed_;
    // Counts tests so each one connects under new names (desktop1, program1, desktop2, …), so a
    // name disconnected in cleanup() is never reused.
    int connections_ = 0;

    // Default deadlines unless a test passes shorter ones. The conversation starts talking to the
    // portal as soon as open() is called.
    void startConversation(PortalDeadlines deadlines = {}) {
        conversation_ = std::make_unique<ScreenCastPortal>(
            *program_, [this](const PortalStream& stream) { opened_ = stream; },
            [this](CaptureState why) { failed_ = why; }, nullptr, deadlines);
        conversation_->open();
    }
    // Waits for the conversation to open the stream or fail.
    bool waitForOutcome() {
        // qWaitFor gives up after its default of 5000 ms. A false result means neither callback
        // ran.
        return QTest::qWaitFor([this] { return opened_ || failed_; });
    }

private slots:
    void initTestCase() {
        bus_ = std::make_unique<PrivateSessionBus>();
        REQUIRE_PRIVATE_BUS(*bus_);
    }
    // Clears both outcomes so each test starts with no stream and no failure.
    void init() {
        ++connections_;
        desktop_ = bus_->connect(QStringLiteral("desktop%1").arg(connections_));
        program_ = bus_->connect(QStringLiteral("program%1").arg(connections_));
        QVERIFY(desktop_->isConnected() && program_->isConnected());
        portal_ = std::make_unique<FakeScreenCastPortal>(*desktop_);
        opened_.reset();
        failed_.reset();
    }
    // The conversation goes first, while both connections and the fake still exist.
    void cleanup() {
        conversation_.reset();
        portal_.reset();
        QDBusConnection::disconnectFromBus(desktop_->name());
        QDBusConnection::disconnectFromBus(program_->name());
        desktop_.reset();
        program_.reset();
    }

    // The offered modes are a bitmask. The expected request is the highest offered bit: 7 → 4, 3 →
    // 2, 1 → 1. Only a request for 4 gives the stream its pointer as metadata.
    void grantedStreamWithTheBestCursorOffered_data() {
        QTest::addColumn<uint>("offered");
        QTest::addColumn<uint>("asked");
        QTest::addColumn<bool>("metadata");
        QTest::newRow("metadata offered") << 7u << 4u << true;
        QTest::newRow("wlroots: hidden or embedded") << 3u << 2u << false;
        QTest::newRow("hidden only") << 1u << 1u << false;
    }
    void grantedStreamWithTheBestCursorOffered() {
        QFETCH(uint, offered);
        QFETCH(uint, asked);
        QFETCH(bool, metadata);
        portal_->cursorModes = offered;
        startConversation();
        QVERIFY(waitForOutcome());
        QVERIFY(!failed_);
        // The fake answered every step, so all four calls appear and none other.
        QCOMPARE(portal_->calls, wholeConversation);
        const QVariantMap& options = portal_->selectOptions.value(0);
        QCOMPARE(options.value(QStringLiteral("types")).toUInt(), 1u); // a monitor
        QCOMPARE(options.value(QStringLiteral("multiple")).toBool(), false);
        QCOMPARE(options.value(QStringLiteral("cursor_mode")).toUInt(), asked);
        QCOMPARE(opened_->cursorAsMetadata, metadata);
        // One Start call, with an empty parent string because no parent window was set.
        QCOMPARE(portal_->startParents, QStringList{QString()}); // no window named: the portal's own dialog
        // The node, remote and placement come from the fake's default answer.
        QCOMPARE(opened_->nodeId, 42u);
        QVERIFY(opened_->remote.isValid());
        QCOMPARE(QRect(opened_->placement.x, opened_->placement.y, opened_->placement.width,
                       opened_->placement.height),
                 QRect(1920, 0, 1280, 1024));
    }

    // The desktop's question stands over the window that asked.
    void startNamesTheParentWindow() {
        // Built without deadlines, so the constructor's defaults apply.
        conversation_ = std::make_unique<ScreenCastPortal>(
            *program_, [this](const PortalStream& stream) { opened_ = stream; },
            [this](CaptureState why) { failed_ = why; });
        // Given as a function rather than a string. It is set before open(), so Start can name the
        // window.
        conversation_->setParentWindow([] { return QStringLiteral("x11:1a00004"); });
        conversation_->open();
        QVERIFY(waitForOutcome());
        QCOMPARE(portal_->startParents, QStringList{QStringLiteral("x11:1a00004")});
    }

    void noStream_data() {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<CaptureState>("why");
        QTest::addColumn<QStringList>("calls");
        const QStringList upToSelect{QStringLiteral("CreateSession"), QStringLiteral("SelectSources")};
        const QStringList upToStart = upToSelect + QStringList{QStringLiteral("Start")};
        const QStringList closed{QStringLiteral("Session.Close")};
        // Rows ending in Missing expect an empty call list: the fake never records a call.
        QTest::newRow("no portal on the bus") << "absent" << CaptureState::Missing << QStringList{};
        QTest::newRow("portal without screen cast")
            << "no screen cast" << CaptureState::Missing << QStringList{};
        // Types 2 lacks bit 1, the monitor type asked for in the granted test, so there is nothing
        // to cast.
        QTest::newRow("no monitors to cast") << "windows only" << CaptureState::Missing << QStringList{};
        // Response 1 on a request maps to Declined and response 2 maps to Failed. Whenever a
        // session was already created, it is closed.
        QTest::newRow("user declines the choice")
            << "select declined" << CaptureState::Declined << upToSelect + closed;
        QTest::newRow("user declines to share")
            << "start declined" << CaptureState::Declined << upToStart + closed;
        QTest::newRow("desktop refuses") << "start ended" << CaptureState::Failed << upToStart + closed;
        QTest::newRow("started without a stream")
            << "no streams" << CaptureState::Failed << upToStart + closed;
    }
    // Each row changes one thing on the fake before the conversation starts.
    void noStream() {
        QFETCH(QString, desktop);
        QFETCH(CaptureState, why);
        QFETCH(QStringList, calls);
        if (desktop == QLatin1String("absent"))
            portal_.reset();
        else if (desktop == QLatin1String("no screen cast"))
            portal_->hasScreenCast = false;
        else if (desktop == QLatin1String("windows only"))
            portal_->sourceTypes = 2;
        else if (desktop == QLatin1String("select declined"))
            portal_->selectResponse = 1;
        else if (desktop == QLatin1String("start declined"))
            portal_->startResponse = 1;
        else if (desktop == QLatin1String("start ended"))
            portal_->startResponse = 2;
        else if (desktop == QLatin1String("no streams"))
            portal_->startGivesStreams = false;
        startConversation();
        QVERIFY(waitForOutcome());
        QVERIFY(!opened_);
        QCOMPARE(int(*failed_), int(why));
        // With no fake there are no calls to compare. QTRY is needed because Session.Close may be
        // recorded after the failure has been reported.
        if (portal_)
            QTRY_COMPARE(portal_->calls, calls);
    }

    // Version 4 is the fake portal version at which the test expects a restore token. Version 3
    // expects none.
    void secondSessionKeepsThePermission_data() {
        QTest::addColumn<uint>("version");
        QTest::addColumn<bool>("restores");
        QTest::newRow("portal that restores") << 4u << true;
        QTest::newRow("portal before restoring") << 3u << false;
    }
    void secondSessionKeepsThePermission() {
        QFETCH(uint, version);
        QFETCH(bool, restores);
        portal_->version = version;
        startConversation();
        QVERIFY(waitForOutcome());
        // The same conversation object is reopened after close(). The second open starts a new
        // session and a new SelectSources.
        conversation_->close();
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Session.Close")));
        opened_.reset();
        conversation_->open();
        QVERIFY(waitForOutcome());
        QVERIFY(!failed_);
        QCOMPARE(portal_->selectOptions.size(), 2);
        const QVariantMap& first = portal_->selectOptions[0];
        const QVariantMap& second = portal_->selectOptions[1];
        // The first selection has no token yet. It is only expected on a later selection once the
        // portal has handed one back.
        QCOMPARE(first.contains(QStringLiteral("restore_token")), false);
        // For version 3 the option is absent, and toUInt() of a missing value reads 0, so 0u means
        // "not sent".
        QCOMPARE(first.value(QStringLiteral("persist_mode")).toUInt(), restores ? 1u : 0u);
        QCOMPARE(second.value(QStringLiteral("persist_mode")).toUInt(), restores ? 1u : 0u);
        QCOMPARE(second.value(QStringLiteral("restore_token")).toString(),
                 restores ? QStringLiteral("token-1") : QString());
    }

    // The session ends after the stream was granted, and the conversation reports Failed through
    // the same callback.
    void desktopEndsTheSession() {
        startConversation();
        QVERIFY(waitForOutcome());
        QVERIFY(!failed_);
        portal_->endSession();
        QTRY_VERIFY(failed_);
        QCOMPARE(int(*failed_), int(CaptureState::Failed));
    }

    void closingWhileTheUserDecidesWithdrawsTheQuestion() {
        // With no response set, the fake never answers Start, leaving the question open.
        portal_->startResponse.reset();
        startConversation();
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Start")));
        // Closing while Start is pending must withdraw the request before closing the session.
        // Neither callback fires.
        conversation_->close();
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Request.Close")));
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Session.Close")));
        QVERIFY(!opened_ && !failed_);
    }

    // A desktop that never answers (its portal cannot show the question) ends the wait as a failure the
    // magnifier shows, withdrawing the question; the trace says which step went unanswered.
    void questionLeftUnansweredFailsAtTheDeadline() {
        using namespace std::chrono_literals;
        portal_->startResponse.reset();
        // A Qt logging rule that turns on every qinghe category, so the warnings below are
        // captured.
        const CapturedLog log(QStringLiteral("qinghe.*=true"));
        // Shortened deadlines. The warning expected below names 0.3 s, the second value.
        startConversation({5s, 300ms});
        QVERIFY(waitForOutcome());
        QVERIFY(!opened_);
        QCOMPARE(int(*failed_), int(CaptureState::Failed));
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Request.Close")));
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Session.Close")));
        // One warning from the portal layer naming the unanswered method, and one from the capture
        // layer.
        QVERIFY(log.lines("qinghe.desktop")
                    .contains(QStringLiteral(
                        "warning: portal ScreenCast.Start: no answer within 0.3 s, withdrawn")));
        QVERIFY(log.lines("qinghe.capture")
                    .contains(QStringLiteral("warning: screen cast portal Start: no answer in time")));
    }

    // The capture the magnifier sees: what it reports while the conversation runs and after it.
    void captureStates_data() {
        // Each row sets what the fake does before the capture is made, then checks the state the
        // capture settles in.
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<CaptureState>("state");
        QTest::newRow("user answers nothing yet") << "unanswered" << CaptureState::Waiting;
        QTest::newRow("user declines") << "declined" << CaptureState::Declined;
        QTest::newRow("no portal") << "absent" << CaptureState::Missing;
        QTest::newRow("remote hangs up") << "hangs up" << CaptureState::Failed;
    }
    void captureStates() {
        QFETCH(QString, desktop);
        QFETCH(CaptureState, state);
        if (desktop == QLatin1String("unanswered"))
            portal_->startResponse.reset();
        else if (desktop == QLatin1String("declined"))
            portal_->startResponse = 1;
        else if (desktop == QLatin1String("absent"))
            portal_.reset();
        // No X server is given, so the pointer can only come from the stream.
        const std::shared_ptr<ScreenCapture> capture = makePortalScreenCapture(*program_, nullptr);
        // Before watchPointer(true) the capture reports Waiting in every row, even with no portal.
        QCOMPARE(int(capture->state()), int(CaptureState::Waiting));
        capture->watchPointer(true);
        if (desktop == QLatin1String("hangs up")) {
            // Waits until the remote has been handed out, so the hang-up hits an opened stream
            // rather than the conversation.
            QTRY_COMPARE(portal_->remotesHandedOut, 1);
            portal_->hangUp();
        }
        if (portal_)
            QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Start")));
        QTRY_COMPARE(int(capture->state()), int(state));
        int x = 0, y = 0;
        // In every row no pointer position and no image are available.
        QVERIFY(!capture->cursorPosition(x, y));
        CapturedImage image;
        QVERIFY(!capture->capture(0, 0, 10, 10, image));
    }

    // A declined answer holds across hiding and showing. Only release() clears it, so the next
    // watchPointer(true) asks the desktop again.
    void closedViewAsksAgainAtItsNextOpening() {
        portal_->startResponse = 1;
        const std::shared_ptr<ScreenCapture> capture = makePortalScreenCapture(*program_, nullptr);
        capture->watchPointer(true);
        QTRY_COMPARE(int(capture->state()), int(CaptureState::Declined));
        // Hidden and shown again, the answer stands.
        capture->watchPointer(false);
        capture->watchPointer(true);
        // Turning the pointer watch off and on did not start a second session.
        QCOMPARE(portal_->calls.count(QStringLiteral("CreateSession")), 1);
        capture->release();
        portal_->startResponse = 0;
        // The fake now grants, and the new watch runs the whole conversation again, so
        // CreateSession is counted twice.
        capture->watchPointer(true);
        QTRY_COMPARE(portal_->calls.count(QStringLiteral("OpenPipeWireRemote")), 1);
        QCOMPARE(portal_->calls.count(QStringLiteral("CreateSession")), 2);
        QCOMPARE(int(capture->state()), int(CaptureState::Waiting)); // no picture yet
        capture->release();
        // Releasing a granted capture closes its session.
        QTRY_VERIFY(portal_->calls.contains(QStringLiteral("Session.Close")));
    }
};

QTEST_GUILESS_MAIN(TestScreenCastPortal)
#include "tst_screencast_portal.moc"
