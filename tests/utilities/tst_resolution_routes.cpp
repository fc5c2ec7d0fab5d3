#include "platform/linux/WaylandDisplayModes.h"
#include "tests/fakes/IsolatedDesktop.h"
#include "tests/fakes/ProgramStubs.h"
#include "tests/fakes/WindowFixture.h"
#include "tests/platform/WaylandListings.h"
#include "utilities/resolution/ResolutionForm.h"
#include "utilities/resolution/ResolutionWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The switcher on a KDE desktop's route, with a recording kscreen-doctor as all of PATH: what one opening of
// the window asks of the desktop, and what it does when the program hangs. Asking kscreen-doctor takes a
// noticeable while even where it answers, so the window must not ask more than it needs.

namespace {
const QString list = QStringLiteral("kscreen-doctor [-j]\n");
const QString switchTo1024 = QStringLiteral("kscreen-doctor [output.DP-1.mode.1024x768@60]\n");
const QString switchBack = QStringLiteral("kscreen-doctor [output.DP-1.mode.2560x1440@144]\n");
} // namespace

class ResolutionRoutesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<IsolatedDesktop> isolated;
    std::unique_ptr<QTemporaryDir> stubs;
    std::unique_ptr<WindowFixture<ResolutionForm>> f;

    // The window's services with KDE's route in front of the fake display.
    void onKde(std::chrono::milliseconds deadline = WaylandDisplayModes::defaultDeadline) {
        f->fake.services.os.displayModes = std::make_shared<WaylandDisplayModes>(
            *outputModeTool(DisplayRoute::KscreenDoctor), f->fake.displayModes, deadline);
    }
    QString log() const { return stubLog(stubs->path()); }
    // The window on KDE's route with a kscreen-doctor that hangs when asked to list, or to switch.
    ResolutionWindow* openWithHangingProgram(bool switchHangs, std::chrono::milliseconds deadline) {
        installHangingStub(stubs->path(), QStringLiteral("kscreen-doctor"), kscreenDoctorOptions,
                           QStringLiteral("-j"), kscreenListing(QStringLiteral("6")), switchHangs);
        onKde(deadline);
        return f->open();
    }

private slots:
    void initTestCase() {
        isolated = std::make_unique<IsolatedDesktop>();
        QVERIFY(isolated->isValid());
    }
    void cleanupTestCase() { isolated.reset(); }
    void init() {
        stubs = std::make_unique<QTemporaryDir>();
        QVERIFY(stubs->isValid());
        qputenv("PATH", stubs->path().toUtf8());
        f = std::make_unique<WindowFixture<ResolutionForm>>(makeResolutionForm);
        f->addStandIn(QStringLiteral("Form1"));
    }
    void cleanup() {
        f.reset();
        stubs.reset();
    }

    // One listing at load serves the size shown, the mode kept for the close and the first switch; each
    // switch then reads back once. The next opening lists again.
    void eachOpeningListsOnce() {
        installStub(stubs->path(), QStringLiteral("kscreen-doctor"), kscreenDoctorOptions,
                    QStringLiteral("-j"), kscreenListing(QStringLiteral("6")),
                    kscreenListing(QStringLiteral("11")));
        onKde();
        ResolutionWindow* window = f->open();
        QVERIFY(window);
        QTRY_COMPARE(window->Label1->text(), QStringLiteral("您的电脑当前的屏幕分辨率是2560 * 1440"));
        QCOMPARE(log(), list);

        window->Combo1->setCurrentIndex(8); // 1024*768*32位真彩色
        window->Command1Click();
        QTRY_VERIFY(window->Command1->isEnabled()); // the switch has been answered
        QCOMPARE(log(), list + switchTo1024 + list);
        QVERIFY(f->fake.messages->shown.isEmpty());

        window->close(); // back to the mode of the load
        QTRY_COMPARE(log(), list + switchTo1024 + list + switchBack + list);
        QVERIFY(f->open());
        QTRY_COMPARE(log().count(list), 4);
    }

    // The window never waits for the desktop's program: it shows at once and says it is reading, with the
    // list and "立即更改" waiting for the answer; a program that never answers gives the message at the
    // deadline.
    void theWindowShowsBeforeTheDesktopAnswers() {
        ResolutionWindow* window = openWithHangingProgram(false, std::chrono::milliseconds(1000));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->Label1->text(), QStringLiteral("正在读取当前的屏幕分辨率…"));
        QVERIFY(!window->Frame1->isEnabled());
        QVERIFY(!window->Command1->isEnabled());
        QVERIFY(window->Command3->isEnabled());
        QTRY_COMPARE(log(), list); // asked, and hanging
        QTRY_COMPARE_WITH_TIMEOUT(window->Label1->text(), QStringLiteral("未能从桌面读取当前的屏幕分辨率"),
                                  10000);
        QVERIFY(window->Command1->isEnabled());
        QVERIFY(window->Frame1->isEnabled());
    }

    // While a switch is on its way the window waits for it, "关闭" included; a close meanwhile comes once it
    // has been answered. A switch that did not take leaves nothing to restore.
    void aCloseDuringASwitchWaitsForItsAnswer() {
        ResolutionWindow* window = openWithHangingProgram(true, std::chrono::milliseconds(300));
        QVERIFY(window);
        QTRY_COMPARE(window->Label1->text(), QStringLiteral("您的电脑当前的屏幕分辨率是2560 * 1440"));
        window->Combo1->setCurrentIndex(8);
        window->Command1Click();
        QVERIFY(!window->Command1->isEnabled());
        QVERIFY(!window->Command3->isEnabled());
        window->close();
        QVERIFY(f->form->isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(!f->form->isLoaded(), 10000);
        QCOMPARE(f->fake.messages->shown.size(), 1); // the switch was left to the desktop's settings
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("更改分辨率"));
        QCOMPARE(log(), list + switchTo1024);
    }

    // A kscreen-doctor that never answers is killed at the deadline, once: the switch is offered in the
    // desktop's display settings, as where no route exists, and nothing is asked again until the next
    // opening.
    void aHangingProgramOffersTheDisplaySettings() {
        ResolutionWindow* window = openWithHangingProgram(false, std::chrono::milliseconds(300));
        QVERIFY(window);
        QTRY_COMPARE(window->Label1->text(), QStringLiteral("未能从桌面读取当前的屏幕分辨率"));

        window->Combo1->setCurrentIndex(8);
        window->Command1Click();
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("更改分辨率"));
        QVERIFY(f->fake.messages->shown[0].text.contains(QStringLiteral("已为您打开")));
        QCOMPARE(f->fake.commands->calls.size(), size_t(1));
        QCOMPARE(QString::fromStdString(f->fake.commands->calls[0].tool.windowsCommandLine),
                 QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3")); // 显示器设置
        window->close();
        QCOMPARE(log(), list);
        QVERIFY(f->fake.displayModes->calls.empty());
    }
};

QTEST_MAIN(ResolutionRoutesTest)
#include "tst_resolution_routes.moc"
