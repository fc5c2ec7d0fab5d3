#include "tests/fakes/FakeDesktopNotifier.h"
#include "tests/fakes/FakeSessionInfo.h"
#include "tests/fakes/Fetch.h"
#include "tests/shutdown/ShutdownFixture.h"

#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(SessionKind)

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

QString bodyOf(const DesktopNotification* notification) {
    return notification ? QString::fromStdString(notification->body) : QStringLiteral("(not shown)");
}

// The scheduler and its popup on a desktop of the given kind, with notifications.
struct NotifyingFixture : ShutdownFixture {
    std::shared_ptr<FakeDesktopNotifier> desktop = std::make_shared<FakeDesktopNotifier>();
    explicit NotifyingFixture(SessionKind session) {
        fake.services.os.session = std::make_shared<FakeSessionInfo>(session);
        fake.services.os.desktopNotifier = desktop;
    }
    // A countdown of five minutes, one tick in: the reminder is up.
    ShutdownWindow* remind() {
        ShutdownWindow* window = startTask(true, "", "05", "");
        tick();
        return window;
    }
    DesktopNotifier::Id notificationId() const {
        return desktop->shown.empty() ? 0 : desktop->shown.back().id;
    }
    bool notificationShown() const { return desktop->isShown(notificationId()); }
};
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
        f.tick();
        QPointer<ReminderPopup> popup = f.popup();
        runUntilStopped(f.timer(popup, "Timer1"), [&] { popup->Timer1Timer(); });

        bool boxOutlivedThePopup = false;
        QTimer userClicksOk;
        connect(&userClicksOk, &QTimer::timeout, [&] {
            if (f.popupForm()->isLoaded())
                return;
            if (QMessageBox* box = shownMessageBox()) {
                boxOutlivedThePopup = box->text() == QStringLiteral("您还没有选择要推迟的时间！");
                box->accept();
            }
        });
        userClicksOk.start(20);
        f.click(popup, "Command1");
        f.click(popup, "Command2"); // returns when the box is closed
        userClicksOk.stop();

        QVERIFY(boxOutlivedThePopup);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
        QVERIFY(f.countdown()->isActive());
        f.tick();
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
        f.tick();
        ReminderPopup* popup = f.popup();
        QVERIFY(popup && popup->isVisible());
        f.choose(popup, "Combo5", QStringLiteral("5分钟"));
        f.click(popup, "Command2");
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时9分钟59秒"));
        QCOMPARE(f.text(popup, "Label2"), QStringLiteral("还有0小时9分钟59秒") + reminderTail);
        QCOMPARE(f.task.reminderFlag(), QStringLiteral("1"));
        QTimer* slideOut = f.timer(popup, "Timer2");
        QVERIFY(slideOut->isActive());
        runUntilStopped(slideOut, [&] { popup->Timer2Timer(); });
        QVERIFY(!f.popupForm()->isLoaded());

        // The reminder comes back once less than five minutes are left again.
        for (int i = 0; i < 299; ++i)
            f.tick();
        QVERIFY(!f.popupForm()->isLoaded());
        f.tick();
        QVERIFY(f.popupForm()->isLoaded());
        QCOMPARE(f.text(f.popup(), "Label2"), QStringLiteral("还有0小时4分钟59秒") + reminderTail);
    }

    // A popup that has gone is deleted only later; until then it must not answer the task, which by then
    // may have brought a new popup up.
    void aGonePopupAnswersTheTaskNoMore() {
        ShutdownFixture f;
        f.startTask(true, "", "05", "");
        f.tick();
        QPointer<ReminderPopup> gone = f.popup();
        f.click(gone, "Command1");
        runUntilStopped(f.timer(gone, "Timer2"), [&] { gone->Timer2Timer(); });
        QVERIFY(!f.popupForm()->isLoaded());
        QVERIFY(gone); // not deleted yet
        const QString lastText = f.text(gone, "Label2");

        f.choose(f.scheduler(), "Combo5", QStringLiteral("5分钟"));
        f.click(f.scheduler(), "Command2");
        for (int i = 0; i < 300; ++i)
            f.tick();
        ReminderPopup* next = f.popup();
        QVERIFY(next && next != gone);
        f.choose(next, "Combo5", QStringLiteral("5分钟"));
        f.click(next, "Command2");
        QVERIFY(f.timer(next, "Timer2")->isActive());
        QVERIFY(!f.timer(gone, "Timer2")->isActive());
        QCOMPARE(f.text(gone, "Label2"), lastText);
    }

    void dismissedPopupStaysAway() {
        ShutdownFixture f;
        f.startTask(true, "", "05", "");
        f.tick();
        f.click(f.popup(), "Command1");
        runUntilStopped(f.timer(f.popup(), "Timer2"), [&] { f.popup()->Timer2Timer(); });
        for (int i = 0; i < 10; ++i)
            f.tick();
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.task.reminderFlag(), QStringLiteral("2"));
        QVERIFY(f.countdown()->isActive());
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
            f.startTask(true, "", "05", "");
            f.tick();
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

    void whereTheCompositorPlacesIt_data() {
        QTest::addColumn<SessionKind>("session");
        QTest::addColumn<bool>("slides");
        QTest::newRow("X11") << SessionKind::X11 << true;
        QTest::newRow("XWayland") << SessionKind::XWayland << true;
        QTest::newRow("Wayland") << SessionKind::Wayland << false;
    }
    // Where windows may place themselves the popup slides as ever and nothing else happens. Natively on
    // Wayland it asks for its resting place at once, and the desktop's notification carries the same text,
    // follows the countdown, and goes when the popup is answered, which it is at once, without a slide.
    void whereTheCompositorPlacesIt() {
        NotifyingFixture f(fetch<SessionKind>("session"));
        const bool slides = fetch<bool>("slides");
        f.remind();
        ReminderPopup* popup = f.popup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(f.timer(popup, "Timer1")->isActive(), slides);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        if (!slides)
            QCOMPARE(popup->geometry().bottom() + 1, available.bottom() + 1 - px(50));

        QCOMPARE(f.desktop->shown.size(), size_t(slides ? 0 : 1));
        if (slides) {
            f.click(popup, "Command1");
            QVERIFY(f.timer(popup, "Timer2")->isActive());
            QVERIFY(f.desktop->closed.empty());
            return;
        }
        const DesktopNotifier::Id id = f.notificationId();
        QCOMPARE(bodyOf(f.desktop->current(id)), QStringLiteral("还有0小时4分钟59秒") + reminderTail);
        f.tick();
        QCOMPARE(bodyOf(f.desktop->current(id)), QStringLiteral("还有0小时4分钟58秒") + reminderTail);

        f.click(popup, "Command1"); // 我知道了
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.desktop->closed, std::vector<DesktopNotifier::Id>({id}));
        f.tick();
        QCOMPARE(f.desktop->shown.size(), size_t(1)); // dismissed for this arming
    }

    void restsWhereTheWindowDoesNotLand_data() {
        QTest::addColumn<SessionKind>("session");
        QTest::addColumn<int>("stepsFirst");
        QTest::addColumn<QString>("putAt");
        QTest::newRow("XWayland, centred (sway)") << SessionKind::XWayland << 1 << "centre";
        QTest::newRow("XWayland, centred at the second step") << SessionKind::XWayland << 2 << "centre";
        QTest::newRow("XWayland, centred once, then the next place asked shows")
            << SessionKind::XWayland << 1 << "centre, then asked";
        QTest::newRow("X11, kept inside the screen") << SessionKind::X11 << 1 << "bottom edge";
    }
    // The window system reports the popup somewhere it never asked for: the slide stops, the popup asks once
    // for its resting place, and the notification comes with the current text, as natively on Wayland.
    void restsWhereTheWindowDoesNotLand() {
        NotifyingFixture f(fetch<SessionKind>("session"));
        f.remind();
        ReminderPopup* popup = f.popup();
        QTimer* slideIn = f.timer(popup, "Timer1");
        for (int i = 0; i < fetch<int>("stepsFirst"); ++i)
            popup->Timer1Timer();
        QVERIFY(slideIn->isActive());
        QVERIFY(f.desktop->shown.empty());

        // Where the window system reports it.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QRect put = popup->geometry();
        const QString putAt = fetch<QString>("putAt");
        if (putAt.startsWith("centre"))
            put.moveCenter(screen.center());
        else
            put.moveBottom(screen.bottom());
        const QPoint asked = popup->pos();
        popup->move(put.topLeft());
        if (putAt.endsWith("then asked")) // the toolkit takes its own next move for granted
            popup->move(asked);
        popup->Timer1Timer();

        QVERIFY(!slideIn->isActive());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(popup->geometry().bottom() + 1, available.bottom() + 1 - px(50));
        QCOMPARE(f.desktop->shown.size(), size_t(1));
        const DesktopNotifier::Id id = f.notificationId();
        QCOMPARE(bodyOf(f.desktop->current(id)), QStringLiteral("还有0小时4分钟59秒") + reminderTail);
        f.tick();
        QCOMPARE(bodyOf(f.desktop->current(id)), QStringLiteral("还有0小时4分钟58秒") + reminderTail);
        f.click(popup, "Command1"); // 我知道了: at once, without a slide
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.desktop->closed, std::vector<DesktopNotifier::Id>({id}));
    }

    // Dismissed while it still slides in, it goes at once once it is found elsewhere.
    void dismissedWhileItDoesNotLand() {
        NotifyingFixture f(SessionKind::XWayland);
        f.remind();
        ReminderPopup* popup = f.popup();
        f.click(popup, "Command1");
        popup->move(QGuiApplication::primaryScreen()->geometry().center());
        popup->Timer1Timer();
        QVERIFY(!f.popupForm()->isLoaded());
        QVERIFY(f.desktop->shown.empty());
    }

    void postponeFromTheNotification_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("timeLeft");
        QTest::newRow("5分钟") << "postpone-5m"
                               << "0小时9分钟58秒";
        QTest::newRow("四小时") << "postpone-4h"
                                << "4小时4分钟58秒";
    }
    // An action of the notification does what "推迟" with that amount does in the popup: the task is
    // postponed, the reminder re-armed, the popup and the notification go.
    void postponeFromTheNotification() {
        NotifyingFixture f(SessionKind::Wayland);
        ShutdownWindow* window = f.remind();
        f.tick();
        f.desktop->invoke(f.notificationId(), fetch<QString>("action").toStdString());
        QCOMPARE(f.text(window, "Label6"), fetch<QString>("timeLeft"));
        QCOMPARE(f.task.reminderFlag(), QStringLiteral("1"));
        QVERIFY(!f.popupForm()->isLoaded());
        QVERIFY(!f.notificationShown());
        QVERIFY(f.fake.messages->shown.empty());
        QVERIFY(f.countdown()->isActive());
    }

    // The same failure as the popup's own "推迟" where there is no task left to postpone.
    void postponeFromTheNotificationWithoutATask() {
        NotifyingFixture f(SessionKind::Wayland);
        QVERIFY(f.popupForm()->load());
        f.popup()->setMessage(QStringLiteral("还有0小时0分钟9秒") + reminderTail);
        f.desktop->invoke(f.notificationId(), "postpone-5m");
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, QStringLiteral("未知错误导致推迟失败！"));
        QVERIFY(f.popupForm()->isLoaded());
        QVERIFY(f.notificationShown());
    }

    // The user closes the notification: "我知道了". A click on its message opens the scheduler, and both
    // stay.
    void answersFromTheDesktop() {
        NotifyingFixture f(SessionKind::Wayland);
        f.remind();
        f.desktop->invoke(f.notificationId(), "default");
        QVERIFY(f.scheduler()->isVisible());
        QVERIFY(f.popupForm()->isLoaded());
        QVERIFY(f.notificationShown());

        f.tick();
        f.desktop->end(f.notificationId(), NotificationEnd::DismissedByUser);
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.task.reminderFlag(), QStringLiteral("2"));
        f.tick();
        QCOMPARE(f.desktop->shown.size(), size_t(1));
    }

    // The notification expires on a desktop that lets it: the popup stays and no new notification comes.
    void expiredNotificationLeavesThePopup() {
        NotifyingFixture f(SessionKind::Wayland);
        f.remind();
        f.desktop->end(f.notificationId(), NotificationEnd::Expired);
        f.tick();
        QVERIFY(f.popupForm()->isLoaded());
        QCOMPARE(f.desktop->shown.size(), size_t(1));
        QVERIFY(f.desktop->updates.empty());
    }

    void closedWithThePopup_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("postpone in the scheduler") << "postpone";
        QTest::newRow("due") << "due";
        QTest::newRow("close picture") << "close picture";
    }
    // Whatever takes the popup away takes the notification with it; the due tick ends nothing real.
    void closedWithThePopup() {
        NotifyingFixture f(SessionKind::Wayland);
        ShutdownWindow* window = f.remind();
        const QString how = fetch<QString>("how");
        if (how == "cancel") {
            f.click(window, "Command5");
        } else if (how == "postpone") {
            f.choose(window, "Combo5", QStringLiteral("5分钟"));
            f.click(window, "Command2");
        } else if (how == "due") {
            for (int i = 0; i < 299; ++i)
                f.tick();
            QCOMPARE(f.registry.exitRequests, 1);
        } else {
            f.click(f.popup(), "Image2");
        }
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.desktop->closed, std::vector<DesktopNotifier::Id>({f.notificationId()}));
    }

    // Without a notification server the popup is shown alone, at its resting place.
    void popupAloneWithoutNotifications() {
        NotifyingFixture f(SessionKind::Wayland);
        f.fake.services.os.desktopNotifier.reset();
        f.remind();
        QVERIFY(f.popup()->isVisible());
        QVERIFY(!f.timer(f.popup(), "Timer1")->isActive());
        f.click(f.popup(), "Command1");
        QVERIFY(!f.popupForm()->isLoaded());
    }
};

QTEST_MAIN(TestReminderPopup)
#include "tst_reminder_popup.moc"
