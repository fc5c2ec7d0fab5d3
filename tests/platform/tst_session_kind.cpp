/*
 * Checks classifySession, which names the session kind from the Qt platform name, from whether a
 * Wayland display is set and from the X output names. With xcb, outputs named XWAYLANDn decide
 * XWayland even without the Wayland variable, and a real output name decides X11 even with it.
 * Only an empty name list falls back on the variable. Other platform names map to Wayland or Other
 * whatever the outputs are called.
 */
#include "platform/SessionKind.h"

#include <QTest>

using Names = std::vector<std::string>;
// Both types are registered so that QFETCH can carry them through the data table.
Q_DECLARE_METATYPE(Names)
Q_DECLARE_METATYPE(SessionKind)

class TestSessionKind : public QObject {
    Q_OBJECT
private slots:
    void classify_data() {
        QTest::addColumn<QString>("toolkit");
        QTest::addColumn<bool>("waylandDisplay");
        QTest::addColumn<Names>("outputs");
        QTest::addColumn<SessionKind>("kind");
        const SessionKind x11 = SessionKind::X11, xwayland = SessionKind::XWayland;
        // clang-format off
        QTest::newRow("X server")              << "xcb" << false << Names{"VGA-1", "HDMI-1"} << x11;
        QTest::newRow("Xvfb")                  << "xcb" << false << Names{"screen"} << x11;
        QTest::newRow("XWayland by its names") << "xcb" << true  << Names{"XWAYLAND0", "XWAYLAND1"} << xwayland;
        QTest::newRow("names without env")     << "xcb" << false << Names{"XWAYLAND0"} << xwayland;
        QTest::newRow("no names, Wayland env") << "xcb" << true  << Names{} << xwayland;
        QTest::newRow("real X from Wayland")   << "xcb" << true  << Names{"DP-1"} << x11;
        QTest::newRow("no names, no env")      << "xcb" << false << Names{} << x11;
        QTest::newRow("native Wayland")        << "wayland" << true << Names{} << SessionKind::Wayland;
        QTest::newRow("Wayland with EGL")      << "wayland-egl" << true << Names{} << SessionKind::Wayland;
        QTest::newRow("offscreen")             << "offscreen" << false << Names{} << SessionKind::Other;
        // An empty platform name gives Other even though the Wayland display and an XWAYLAND
        // output are both present.
        QTest::newRow("unknown")               << "" << true << Names{"XWAYLAND0"} << SessionKind::Other;
        // clang-format on
    }
    void classify() {
        QFETCH(QString, toolkit);
        QFETCH(bool, waylandDisplay);
        QFETCH(Names, outputs);
        QFETCH(SessionKind, kind);
        // The kinds are compared through sessionKindName, so the check passes when the two names
        // are equal.
        QCOMPARE(sessionKindName(classifySession(toolkit.toStdString(), waylandDisplay, outputs)),
                 sessionKindName(kind));
    }
};

QTEST_GUILESS_MAIN(TestSessionKind)
#include "tst_session_kind.moc"
