/*
 * Checks how displayScope and instanceServerName turn a start's user, X display, Wayland display
 * and runtime folder into a local server name. It also checks where that name puts the socket. The
 * pairing rows build both names through the same lambda and test only whether they are equal. The
 * placement rows test how the name begins and how long it is.
 */
#include "platform/InstanceScope.h"

#include <QTest>

// Two starts meet when their local servers have one name: the same user on the same display, and only then.
class TestInstanceScope : public QObject {
    Q_OBJECT
private slots:
    void serverNameFollowsUserAndDisplay_data() {
        QTest::addColumn<QStringList>("first");  // user, DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR
        QTest::addColumn<QStringList>("second"); // the same of another start
        QTest::addColumn<bool>("meet");
        // x0 is the reference start: user 1000 on X display :0, with no Wayland display and the
        // runtime folder /run/user/1000.
        const QStringList x0{"1000", ":0", "", "/run/user/1000"};
        QTest::newRow("the same desktop") << x0 << x0 << true;
        QTest::newRow("another X display") << x0 << QStringList{"1000", ":1", "", "/run/user/1000"} << false;
        // A screen suffix does not split starts: :0.0 must give the same name as :0.
        QTest::newRow("a screen of the same X display")
            << x0 << QStringList{"1000", ":0.0", "", "/run/user/1000"} << true;
        // The host part counts, so otherhost:0 is a different display from the local :0.
        QTest::newRow("a remote display of the same number")
            << x0 << QStringList{"1000", "otherhost:0", "", "/run/user/1000"} << false;
        QTest::newRow("another user") << x0 << QStringList{"1001", ":0", "", "/run/user/1000"} << false;
        const QStringList wayland{"1000", ":0", "wayland-0", "/run/user/1000"};
        // Setting WAYLAND_DISPLAY alone changes the name, even though DISPLAY stays :0.
        QTest::newRow("a Wayland session beside the X one") << x0 << wayland << false;
        // A relative Wayland name is taken inside the runtime folder, so wayland-0 under
        // /run/user/1000 must equal the absolute /run/user/1000/wayland-0.
        QTest::newRow("a Wayland display by its socket's path")
            << wayland << QStringList{"1000", ":0", "/run/user/1000/wayland-0", "/run/user/1000"} << true;
        QTest::newRow("a Wayland display of the same name in another runtime folder")
            << wayland << QStringList{"1000", ":0", "wayland-0", "/tmp/qh-e2e.abcdef/runtime"} << false;
    }
    void serverNameFollowsUserAndDisplay() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, meet);
        auto name = [](const QStringList& start) {
            return instanceServerName(displayScope(start[0].toStdString(), start[1].toStdString(),
                                                   start[2].toStdString(), start[3].toStdString()));
        };
        QCOMPARE(name(first) == name(second), meet);
    }

    // The socket goes to the user's own runtime folder when there is one, and its path stays well inside the
    // 107 bytes a local socket's path may have.
    void serverNamePlacement_data() {
        QTest::addColumn<QString>("runtimeFolder");
        QTest::addColumn<QString>("folder");
        QTest::newRow("the user's runtime folder") << "/run/user/1000"
                                                   << "/run/user/1000/";
        QTest::newRow("none: the system's default") << ""
                                                    << "";
        // Only an absolute runtime folder is used; a relative one gives the same bare name as none
        // at all.
        QTest::newRow("a relative folder counts as none") << "runtime"
                                                          << "";
    }
    void serverNamePlacement() {
        QFETCH(QString, runtimeFolder);
        QFETCH(QString, folder);
        const QString name = QString::fromStdString(
            instanceServerName(displayScope("1000", ":0", "", runtimeFolder.toStdString())));
        QVERIFY2(name.startsWith(folder + QStringLiteral("qinghe-toolbox-")), qPrintable(name));
        // The prefix qinghe-toolbox- has 15 characters, so exactly 16 more must follow it; under
        // /run/user/1000/ the whole name is 15 + 31 = 46 characters.
        QCOMPARE(name.size(), folder.size() + 31);
    }
};

QTEST_GUILESS_MAIN(TestInstanceScope)
#include "tst_instance_scope.moc"
