#include "tests/fakes/Fetch.h"
#include "tests/shutdown/ShutdownFixture.h"

#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

Q_DECLARE_METATYPE(MessageIcon)

namespace {
const QString reminderTail = QStringLiteral("执行预定操作，请保存好应保存的文件，以免工作信息丢失！");

// Runs a popup timer's handler until the timer switches itself off; returns the number of ticks.
template <class Handler> int runUntilStopped(QTimer* timer, Handler handler) {
    int ticks = 0;
    while (timer->isActive() && ticks < 1000) {
        handler();
        ++ticks;
    }
    return ticks;
}

qint64 cacheKey(QWidget* picture) {
    return static_cast<PictureBox*>(picture)->pixmap().cacheKey();
}
} // namespace

class TestReminderPopup : public QObject {
    Q_OBJECT
private slots:
    // "我知道了", then at once "推迟" without an amount: the popup slides out and unloads itself while its
    // message box is still open. The box, the program and the task all outlive it.
    void slidingOutUnderItsOwnMessageBox() {
        ShutdownFixture f;
        f.fake.services.ui.messages = makeQtUiServices().messages; // a real box with its own event loop
        ShutdownWindow* window = f.startTask(true, "", "05", "");
        f.tick(window);
        QPointer<ReminderPopup> popup = f.popup();
        runUntilStopped(f.timer(popup, "Timer1"), [&] { popup->Timer1Timer(); });

        bool boxOutlivedThePopup = false;
        QTimer userClicksOk;
        connect(&userClicksOk, &QTimer::timeout, [&] {
            if (f.popupForm()->isLoaded())
                return;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    boxOutlivedThePopup = box->text() == QStringLiteral("您还没有选择要推迟的时间！");
                    box->accept();
                }
            }
        });
        userClicksOk.start(20);
        f.click(popup, "Command1");
        f.click(popup, "Command2"); // returns when the box is closed
        userClicksOk.stop();

        QVERIFY(boxOutlivedThePopup);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
        QVERIFY(f.timer(window, "Timer1")->isActive());
        f.tick(window);
        QVERIFY(!f.popupForm()->isLoaded()); // dismissed for this arming
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时4分钟58秒"));
    }

    void windowSettings() {
        ShutdownFixture f;
        QVERIFY(f.popupForm()->load());
        ReminderPopup* popup = f.popup();
        const Qt::WindowFlags flags = popup->windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
        QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(f.text(popup, "Label2"), QStringLiteral("消息加载中"));
        QCOMPARE(f.text(popup, "Label3"), QStringLiteral("青禾工具箱-关机小工具 提示您："));
        QCOMPARE(f.control<QComboBox>(popup, "Combo5")->count(), 5);
        QVERIFY(f.control<QComboBox>(popup, "Combo5")->currentText().isEmpty());
    }

    // Loaded below the screen, it rises and rests 50 twips above the work area's bottom, then slides out
    // and unloads itself.
    void slidesInAndOut() {
        ShutdownFixture f;
        QVERIFY(f.popupForm()->load());
        ReminderPopup* popup = f.popup();
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        const int screenBottom = screen->geometry().bottom() + 1;
        QVERIFY(popup->geometry().top() >= screenBottom);
        QCOMPARE(popup->geometry().right() + 1, screen->geometry().right() + 1 - px(50));
        QCOMPARE(popup->size(), twipsSize(5125, 3135));

        QTimer* slideIn = f.timer(popup, "Timer1");
        QVERIFY(slideIn->isActive());
        int previous = popup->placeTwips().top();
        popup->Timer1Timer();
        QCOMPARE(popup->placeTwips().top(), previous - 100);
        runUntilStopped(slideIn, [&] { popup->Timer1Timer(); });
        QCOMPARE(popup->geometry().bottom() + 1, available.bottom() + 1 - px(50));

        f.click(popup, "Command1"); // 我知道了
        QTimer* slideOut = f.timer(popup, "Timer2");
        QVERIFY(slideOut->isActive());
        previous = popup->placeTwips().top();
        popup->Timer2Timer();
        QCOMPARE(popup->placeTwips().top(), previous + 60);
        runUntilStopped(slideOut, [&] { popup->Timer2Timer(); });
        QVERIFY(!f.popupForm()->isLoaded());
    }

    void closePictureSlidesOut() {
        ShutdownFixture f;
        QVERIFY(f.popupForm()->load());
        f.click(f.popup(), "Image2");
        QVERIFY(f.timer(f.popup(), "Timer2")->isActive());
    }

    void closePictureHoverAndPress() {
        ShutdownFixture f;
        QVERIFY(f.popupForm()->load());
        ReminderPopup* popup = f.popup();
        QWidget* close = f.control(popup, "Image2");
        const qint64 normal = cacheKey(f.control(popup, "Image4"));
        const qint64 highlighted = cacheKey(f.control(popup, "Image3"));
        QVERIFY(normal != highlighted);
        QTest::mouseMove(close, QPoint(5, 5));
        popup->Image2MouseMove();
        QCOMPARE(cacheKey(close), highlighted);
        popup->Image1MouseMove();
        QCOMPARE(cacheKey(close), normal);
        QTest::mousePress(close, Qt::LeftButton);
        QCOMPARE(cacheKey(close), highlighted);
        QTest::mouseRelease(close, Qt::LeftButton);
        QCOMPARE(cacheKey(close), normal);
    }

    void clickOnTheMessageOpensTheScheduler() {
        ShutdownFixture f;
        QVERIFY(f.popupForm()->load());
        f.click(f.popup(), "Label2");
        QVERIFY(f.schedulerForm()->isLoaded());
        QVERIFY(f.scheduler()->isVisible());
        QVERIFY(f.popupForm()->isLoaded());
    }

    void postponeFromThePopup() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "05", "");
        f.tick(window);
        ReminderPopup* popup = f.popup();
        QVERIFY(popup && popup->isVisible());
        f.choose(popup, "Combo5", QStringLiteral("5分钟"));
        f.click(popup, "Command2");
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时9分钟59秒"));
        QCOMPARE(f.text(popup, "Label2"), QStringLiteral("还有0小时9分钟59秒") + reminderTail);
        QCOMPARE(window->engine().reminderFlag(), QStringLiteral("1"));
        QTimer* slideOut = f.timer(popup, "Timer2");
        QVERIFY(slideOut->isActive());
        runUntilStopped(slideOut, [&] { popup->Timer2Timer(); });
        QVERIFY(!f.popupForm()->isLoaded());

        // The reminder comes back once less than five minutes are left again.
        for (int i = 0; i < 299; ++i)
            f.tick(window);
        QVERIFY(!f.popupForm()->isLoaded());
        f.tick(window);
        QVERIFY(f.popupForm()->isLoaded());
        QCOMPARE(f.text(f.popup(), "Label2"), QStringLiteral("还有0小时4分钟59秒") + reminderTail);
    }

    void dismissedPopupStaysAway() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "05", "");
        f.tick(window);
        f.click(f.popup(), "Command1");
        runUntilStopped(f.timer(f.popup(), "Timer2"), [&] { f.popup()->Timer2Timer(); });
        for (int i = 0; i < 10; ++i)
            f.tick(window);
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(window->engine().reminderFlag(), QStringLiteral("2"));
        QVERIFY(f.timer(window, "Timer1")->isActive());
    }

    void postponeMessages_data() {
        // clang-format off
        QTest::addColumn<bool>("schedulerRunning");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<MessageIcon>("icon");
        QTest::newRow("no amount") << true << "" << "您还没有选择要推迟的时间！" << "青禾工具箱" << MessageIcon::None;
        QTest::newRow("no task") << false << "5分钟" << "未知错误导致推迟失败！" << "错误-601" << MessageIcon::Information;
        // clang-format on
    }
    void postponeMessages() {
        ShutdownFixture f;
        if (fetch<bool>("schedulerRunning")) {
            f.tick(f.startTask(true, "", "05", ""));
        } else {
            QVERIFY(f.popupForm()->load());
        }
        ReminderPopup* popup = f.popup();
        f.choose(popup, "Combo5", fetch<QString>("amount"));
        const QString before = f.text(popup, "Label2");
        f.click(popup, "Command2");
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, fetch<QString>("message"));
        QCOMPARE(f.fake.messages->shown[0].title, fetch<QString>("title"));
        QCOMPARE(f.fake.messages->shown[0].icon, fetch<MessageIcon>("icon"));
        QCOMPARE(f.text(popup, "Label2"), before);
        QVERIFY(!f.timer(popup, "Timer2")->isActive());
    }
};

QTEST_MAIN(TestReminderPopup)
#include "tst_reminder_popup.moc"
