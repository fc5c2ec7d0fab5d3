/*
 * Tests MutterDisplayModes against a fake of Mutter's display configuration on a private bus. One
 * connection named "program" is opened for the whole test case and shared by every test, while
 * each test registers its own FakeMutterService, so every test starts from a fresh state.
 * sizeRequest builds the request a caller would pass. monitorAt and applyText build the exact text
 * of the ApplyMonitorsConfig call the fake is expected to record: the laptop is always sent as it
 * is, and only DP-1's mode id and properties vary. The last test covers the case where no Mutter
 * answers and another DisplayModes route is passed in.
 */
#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterDisplayModes.h"
#include "tests/fakes/FakeDisplayModes.h"
#include "tests/platform_desktop/FakeMutterDisplayConfig.h"
#include "tests/platform_desktop/MutterStates.h"

#include <QTest>

// GNOME's route against a fake of Mutter's display configuration, on a bus the test starts for itself: the
// user's session bus, and so the real compositor, is never reached.

Q_DECLARE_METATYPE(MutterState)

namespace {

using namespace display;

// Sets the size and bit-depth fields, and adds DM_DISPLAYFREQUENCY only when a rate is given. The
// whole-hertz field is rounded to nearest: 59940 mHz gives (59940+500)/1000 = 60, and 0 gives 0.
// The exact milli-hertz value travels separately in refreshMilliHz.
DisplayModeRequest sizeRequest(int width, int height, int milliHz = 0) {
    DisplayModeRequest request;
    request.dmSize = devModeSize;
    request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | (milliHz ? DM_DISPLAYFREQUENCY : 0);
    request.dmPelsWidth = uint32_t(width);
    request.dmPelsHeight = uint32_t(height);
    request.dmBitsPerPel = 16;
    request.dmDisplayFrequency = uint32_t((milliHz + 500) / 1000);
    request.refreshMilliHz = uint32_t(milliHz);
    return request;
}

// The D-Bus signature of the recorded apply call: two uint32, then an array of logical monitors
// (x, y, scale, transform, primary, and (connector, mode id, properties) entries), then a
// properties dict.
const QString applySignature = QStringLiteral("uua(iiduba(ssa{sv}))a{sv}");
// The laptop as it is, left of the monitor, in an ApplyMonitorsConfig's layout.
const QString laptopAsIs =
    QStringLiteral("(0, 0, 2.000, uint32 0, false, [('eDP-1', '2560x1600@165.004', {})])");

// The monitor's x of 1280 is where the laptop's 2560-pixel mode ends at scale 2. The mode id and
// properties are the only parts that vary between rows.
QString monitorAt(const QString& mode, const QString& properties = QStringLiteral("{}")) {
    return QStringLiteral("(1280, 0, 1.000, uint32 0, true, [('DP-1', '%1', %2)])").arg(mode, properties);
}

QString applyText(uint serial, const QString& monitor, const QString& properties = QStringLiteral("{}")) {
    return QStringLiteral("uint32 %1, uint32 1, [%2, %3], %4")
        .arg(serial)
        .arg(laptopAsIs, monitor, properties);
}

} // namespace

class TestMutterDisplayModes : public QObject {
    Q_OBJECT
    std::unique_ptr<PrivateSessionBus> bus;
    // Stays unconnected until initTestCase. It is later dropped by its name, "program", in
    // cleanupTestCase.
    QDBusConnection program{QString()};

    // Each call makes a fresh MutterDisplayModes, so no reading of Mutter's state is carried over
    // from an earlier call. When others is given, it is the route that decides if Mutter does not
    // answer.
    std::shared_ptr<MutterDisplayModes> mutterModes(std::shared_ptr<DisplayModes> others = nullptr) {
        return std::make_shared<MutterDisplayModes>(std::make_shared<MutterDisplayConfig>(program), others);
    }

private slots:
    void initTestCase() {
        bus = std::make_unique<PrivateSessionBus>();
        REQUIRE_PRIVATE_BUS(*bus);
        program = bus->connect(QStringLiteral("program"));
        QVERIFY(program.isConnected());
    }
    // The named connection is removed before its bus is torn down.
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        bus.reset();
    }

    // The fake answers in Mutter's own shape: a reply of another shape would be read as no answer.
    void currentStateHasMuttersSignature() {
        FakeMutterService mutter(*bus, laptopLeftOfMonitor());
        QVERIFY(mutter.registered());
        // Called raw, without MutterDisplayConfig, so the signature is the one the fake really
        // sends.
        const QDBusMessage reply = program.call(QDBusMessage::createMethodCall(
            MutterDisplayConfig::service, MutterDisplayConfig::path, MutterDisplayConfig::interface,
            QStringLiteral("GetCurrentState")));
        QCOMPARE(reply.signature(),
                 QStringLiteral("ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}"));
        // The same reply is then parsed by the program's own reader. Serial 7 and the LG monitor's
        // modes come from laptopLeftOfMonitor.
        const std::optional<MutterState> state = MutterDisplayConfig(program).currentState();
        QVERIFY(state);
        QCOMPARE(state->serial, 7u);
        QCOMPARE(state->monitors.size(), 2);
        QCOMPARE(state->monitors[1].modes[lg::at144].id, QStringLiteral("2560x1440@143.973"));
        QVERIFY(state->monitors[1].modes[lg::at144].current);
        QVERIFY(state->monitors[1].modes[lg::at60].preferred);
        QVERIFY(state->monitors[1].modes[2].interlaced);
        QCOMPARE(state->monitors[1].modes[lg::svga].supportedScales, QList<double>{1.0});
        QCOMPARE(state->logicalMonitors[0].scale, 2.0);
        QVERIFY(state->logicalMonitors[1].primary);
        QCOMPARE(state->logicalMonitors[1].monitors[0].product, QStringLiteral("LG ULTRAGEAR"));
    }

    void change_data() {
        QTest::addColumn<MutterState>("state");
        QTest::addColumn<QString>("behaviour"); // how the fake takes an apply: "", "refuse", "ignore"
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("applied");   // the ApplyMonitorsConfig's arguments; empty: none sent
        QTest::addColumn<QString>("modeAfter"); // the monitor's current mode afterwards
        // With supportsChangingLayoutMode set, the expected apply carries 'layout-mode' in its
        // global properties.
        MutterState layoutModeMayChange = laptopLeftOfMonitor();
        layoutModeMayChange.supportsChangingLayoutMode = true;
        // Underscanning on the monitor must reappear as enable_underscanning in that monitor's
        // properties.
        MutterState underscanned = laptopLeftOfMonitor();
        underscanned.monitors[1].underscanning = true;
        // clang-format off
        QTest::newRow("switched and read back") << laptopLeftOfMonitor() << "" << 800 << 600 << 0
            << DISP_CHANGE_SUCCESSFUL << applyText(7, monitorAt("800x600@60.317")) << "800x600@60.317";
        // With 59940 mHz asked for, the 59.940 Hz mode is chosen over any other 1920x1080 rate.
        QTest::newRow("the rate asked for") << laptopLeftOfMonitor() << "" << 1920 << 1080 << 59940
            << DISP_CHANGE_SUCCESSFUL << applyText(7, monitorAt("1920x1080@59.940")) << "1920x1080@59.940";
        // The call is still sent and recorded, but the refusal turns into DISP_CHANGE_FAILED and
        // the mode stays as it was.
        QTest::newRow("refused by the compositor") << laptopLeftOfMonitor() << "refuse" << 800 << 600 << 0
            << DISP_CHANGE_FAILED << applyText(7, monitorAt("800x600@60.317")) << "2560x1440@143.973";
        // Mutter answers as done, but the read-back shows the old mode, so the result is still
        // DISP_CHANGE_FAILED.
        QTest::newRow("answered as done, nothing changed") << laptopLeftOfMonitor() << "ignore" << 800 << 600
            << 0 << DISP_CHANGE_FAILED << applyText(7, monitorAt("800x600@60.317")) << "2560x1440@143.973";
        // No mode matches, so nothing is sent and the code is DISP_CHANGE_BADMODE.
        QTest::newRow("a size the monitor lacks") << laptopLeftOfMonitor() << "" << 1280 << 1024 << 0
            << DISP_CHANGE_BADMODE << "" << "2560x1440@143.973";
        // The mode is already current: success with no apply sent.
        QTest::newRow("the mode shown already") << laptopLeftOfMonitor() << "" << 2560 << 1440 << 0
            << DISP_CHANGE_SUCCESSFUL << "" << "2560x1440@143.973";
        QTest::newRow("the layout mode named where it may change") << layoutModeMayChange << "" << 800 << 600
            << 0 << DISP_CHANGE_SUCCESSFUL
            << applyText(7, monitorAt("800x600@60.317"), "{'layout-mode': <uint32 1>}") << "800x600@60.317";
        QTest::newRow("underscanning kept") << underscanned << "" << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL
            << applyText(7, monitorAt("800x600@60.317", "{'enable_underscanning': <true>}")) << "800x600@60.317";
        // clang-format on
    }
    void change() {
        QFETCH(MutterState, state);
        QFETCH(QString, behaviour);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, milliHz);
        QFETCH(int, code);
        QFETCH(QString, applied);
        QFETCH(QString, modeAfter);
        FakeMutterService mutter(*bus, state);
        QVERIFY(mutter.registered());
        if (behaviour == QLatin1String("refuse"))
            mutter.fake().refuseWith(QStringLiteral("Logical monitors not adjacent"));
        else if (behaviour == QLatin1String("ignore"))
            mutter.fake().ignoreApplies();

        // Every row expects an empty failure text and desktopOwnsMode false; only the code differs
        // between rows.
        const DisplayChangeResult result = mutterModes()->change(sizeRequest(width, height, milliHz), 0);
        QCOMPARE(result.code, code);
        QVERIFY(result.failure.empty());
        QVERIFY(!result.desktopOwnsMode);
        const QList<FakeMutterDisplayConfig::Call> calls = mutter.fake().applied();
        // At most one apply per change: a row with an empty applied expects none.
        QCOMPARE(calls.size(), applied.isEmpty() ? 0 : 1);
        if (!applied.isEmpty()) {
            QCOMPARE(calls[0].signature, applySignature);
            QCOMPARE(calls[0].arguments, applied);
            // Read once to plan and, unless refused, once more to see the switch.
            QCOMPARE(mutter.fake().stateReads(), behaviour == QLatin1String("refuse") ? 1 : 2);
        }
        const MutterState after = mutter.fake().state(); // a copy: the loop must not run over a temporary
        // Only a mode flagged current is compared, so a state with no current mode would pass this
        // loop unchecked.
        for (const MutterMode& mode : after.monitors[1].modes)
            if (mode.current)
                QCOMPARE(mode.id, modeAfter);
    }

    // What the switcher does from load to close: the mode at load recorded, a switch, the recorded mode sent
    // back, which brings the rate back too (2560x1440 is also offered at 59.951 Hz). One reading of Mutter's
    // state serves the load and the first switch; each switch reads back once.
    void theModeAtLoadComesBack() {
        FakeMutterService mutter(*bus, laptopLeftOfMonitor());
        const auto modes = mutterModes();
        QVERIFY(modes->asksOtherPrograms());
        QVERIFY(modes->read());
        DisplayModeRequest atLoad;
        QVERIFY(modes->currentMode(atLoad));
        // The mode at load carries size and rate but not DM_BITSPERPEL. Its whole-hertz rate is
        // 143973 mHz rounded, 144.
        QCOMPARE(atLoad.dmFields, DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
        QCOMPARE(atLoad.dmPelsWidth, 2560u);
        QCOMPARE(atLoad.dmPelsHeight, 1440u);
        QCOMPARE(atLoad.dmDisplayFrequency, 144u);
        QCOMPARE(atLoad.refreshMilliHz, 143973u);
        int width = 0, height = 0;
        QVERIFY(modes->currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(2560, 1440));
        // read, currentMode and currentSize all share that single reading.
        QCOMPARE(mutter.fake().stateReads(), 1);

        QCOMPARE(modes->change(sizeRequest(800, 600), 0).code, DISP_CHANGE_SUCCESSFUL);
        QVERIFY(modes->currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(800, 600));
        QCOMPARE(modes->change(atLoad, 0).code, DISP_CHANGE_SUCCESSFUL);

        const QList<FakeMutterDisplayConfig::Call> calls = mutter.fake().applied();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].arguments, applyText(7, monitorAt("800x600@60.317")));
        // Serial 8: the second switch is planned from the read-back after the first switch, which
        // saw the fake's serial advance from 7.
        QCOMPARE(calls[1].arguments, applyText(8, monitorAt("2560x1440@143.973")));
        QVERIFY(modes->currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(2560, 1440));
        // Three reads in all: 1 at load, plus 1 read-back after each of the two switches.
        QCOMPARE(mutter.fake().stateReads(), 3);
    }

    // Mutter gone from the bus (the desktop changed under the program): the routes behind it decide, and
    // without any the desktop's own settings are offered.
    void withoutMutterTheOthersDecide() {
        auto others = std::make_shared<FakeDisplayModes>();
        others->desktopOwnsMode = true;
        const auto modes = mutterModes(others);
        // No FakeMutterService is registered in this test, so nothing answers on Mutter's name.
        QVERIFY(!modes->read()); // unanswered
        const DisplayChangeResult result = modes->change(sizeRequest(800, 600), 0);
        QVERIFY(result.desktopOwnsMode);
        // The change is handed to the other route exactly once, and that route's desktopOwnsMode
        // is passed through.
        QCOMPARE(others->calls.size(), size_t(1));
        int width = 0, height = 0;
        QVERIFY(modes->currentSize(width, height));
        // 1280x1024 is the size the FakeDisplayModes reports, since Mutter could not be read.
        QCOMPARE(QSize(width, height), QSize(1280, 1024));
        // With no other route, the change still reports desktopOwnsMode, but no current size can
        // be given.
        QVERIFY(mutterModes()->change(sizeRequest(800, 600), 0).desktopOwnsMode);
        QVERIFY(!mutterModes()->currentSize(width, height));
    }
};

QTEST_GUILESS_MAIN(TestMutterDisplayModes)
#include "tst_mutter_display_modes.moc"
