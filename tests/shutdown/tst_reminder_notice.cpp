/*
 * Checks the desktop-notification side of the shutdown reminder against a fake notifier. It tests
 * which sessions let a window place itself, what reminderNotification puts in a notification, and
 * how ReminderNotice turns the desktop's actions and endings into ReminderAnswer values for its
 * callback. A notice shows one notification on its first say, updates it on later ones, and closes
 * it when destroyed. Once the notification has ended, it shows and updates nothing more. It also
 * covers a callback that destroys the notice while the notice is answering, and a notice without a
 * notifier.
 */
#include "shutdown/ReminderNotice.h"

#include "tests/fakes/FakeDesktopNotifier.h"
#include "tests/fakes/Fetch.h"

#include <QTest>

#include <memory>

using Kind = ReminderAnswer::Kind;
// Registered so these enums can be QTest data columns.
Q_DECLARE_METATYPE(SessionKind)
Q_DECLARE_METATYPE(ReminderAnswer::Kind)
Q_DECLARE_METATYPE(NotificationEnd)

namespace {
// The body passed to say; followsThePopup checks that a second text replaces it.
const QString message =
    QStringLiteral("还有0小时4分钟59秒执行预定操作，请保存好应保存的文件，以免工作信息丢失！");

// A notice on a fake desktop that records what the popup is asked to do.
struct Notice {
    // The members start in order: the desktop, then the answer list, then the notice whose
    // callback appends to that list through this. Destruction runs the other way, so the notice,
    // which closes its notification, goes while the list and the desktop still exist.
    std::shared_ptr<FakeDesktopNotifier> desktop = std::make_shared<FakeDesktopNotifier>();
    std::vector<ReminderAnswer> answers;
    std::unique_ptr<ReminderNotice> notice =
        std::make_unique<ReminderNotice>(desktop, QStringLiteral("cn.qinghe.toolbox"),
                                         [this](const ReminderAnswer& a) { answers.push_back(a); });
};
} // namespace

class TestReminderNotice : public QObject {
    Q_OBJECT
private slots:
    void whereTheReminderNotifies_data() {
        QTest::addColumn<SessionKind>("session");
        QTest::addColumn<bool>("placesItself");
        QTest::newRow("X11") << SessionKind::X11 << true;
        QTest::newRow("XWayland: most desktops let an X window place itself")
            << SessionKind::XWayland << true;
        // Of the kinds tested, only a native Wayland session keeps windows from placing
        // themselves.
        QTest::newRow("Wayland") << SessionKind::Wayland << false;
        QTest::newRow("other (offscreen, Windows, unknown)") << SessionKind::Other << true;
    }
    void whereTheReminderNotifies() {
        QCOMPARE(windowsMayPlaceThemselves(fetch<SessionKind>("session")), fetch<bool>("placesItself"));
    }

    // The popup's title and message, every postpone amount as a button in the popup's order, and a click on
    // the message itself; it stays until answered.
    void content() {
        // The second argument becomes the notification's appId; the app name and summary do not
        // depend on it.
        const DesktopNotification n = reminderNotification(message, QStringLiteral("cn.qinghe.toolbox"));
        QCOMPARE(QString::fromStdString(n.appName), QStringLiteral("青禾工具箱"));
        QCOMPARE(n.appId, std::string("cn.qinghe.toolbox"));
        QCOMPARE(QString::fromStdString(n.summary), QStringLiteral("青禾工具箱-关机小工具 提示您："));
        QCOMPARE(QString::fromStdString(n.body), message);
        QVERIFY(n.urgent);
        QStringList actions;
        // Each action is joined as key=label so the whole list, in order, is compared at once.
        for (const DesktopNotification::Action& a : n.actions)
            actions << QString::fromStdString(a.key + "=" + a.label);
        QCOMPARE(actions, QStringList({"default=打开关机工具", "postpone-5m=推迟5分钟",
                                       "postpone-15m=推迟15分钟", "postpone-30m=推迟30分钟",
                                       "postpone-1h=推迟一小时", "postpone-4h=推迟四小时"}));
    }

    void actionAnswers_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<ReminderAnswer::Kind>("kind");
        QTest::addColumn<QString>("amount");
        QTest::newRow("message clicked") << "default" << Kind::OpenScheduler << "";
        QTest::newRow("5 minutes") << "postpone-5m" << Kind::Postpone << "5分钟";
        QTest::newRow("15 minutes") << "postpone-15m" << Kind::Postpone << "15分钟";
        QTest::newRow("30 minutes") << "postpone-30m" << Kind::Postpone << "30分钟";
        QTest::newRow("one hour") << "postpone-1h" << Kind::Postpone << "一小时";
        QTest::newRow("four hours") << "postpone-4h" << Kind::Postpone << "四小时";
        // A key the notification never offers, such as an unlisted amount or an empty key,
        // produces no answer at all.
        QTest::newRow("unknown") << "postpone-5h" << Kind::None << "";
        QTest::newRow("empty") << "" << Kind::None << "";
    }
    // Every action the notification offers maps to an answer, and each answer to the popup's control.
    void actionAnswers() {
        Notice n;
        n.notice->say(message);
        QCOMPARE(n.desktop->shown.size(), size_t(1));
        // Plays the desktop reporting a click on the action with this key, on the one notification
        // shown.
        n.desktop->invoke(n.desktop->shown[0].id, fetch<QString>("key").toStdString());
        const Kind kind = fetch<Kind>("kind");
        // Kind::None in the table means the callback is not called, not that it is called with
        // None.
        QCOMPARE(n.answers.size(), size_t(kind == Kind::None ? 0 : 1));
        if (kind != Kind::None) {
            QCOMPARE(n.answers[0].kind, kind);
            QCOMPARE(n.answers[0].postponeAmount, fetch<QString>("amount"));
        }
    }

    void offeredActionsAllAnswer() {
        // Built with an empty appId; every key must map to an answer other than None, and a
        // failing key is printed.
        for (const DesktopNotification::Action& a : reminderNotification(message, {}).actions)
            QVERIFY2(answerForAction(a.key).kind != Kind::None, a.key.c_str());
    }

    void endAnswers_data() {
        QTest::addColumn<NotificationEnd>("end");
        QTest::addColumn<ReminderAnswer::Kind>("kind");
        QTest::newRow("dismissed by the user") << NotificationEnd::DismissedByUser << Kind::Dismiss;
        QTest::newRow("expired") << NotificationEnd::Expired << Kind::None;
        QTest::newRow("closed by a program") << NotificationEnd::ClosedByProgram << Kind::None;
        QTest::newRow("other") << NotificationEnd::Other << Kind::None;
    }
    // Only the user's own dismissal answers the popup ("我知道了"); and the notification, gone, is not shown
    // again by the next message.
    void endAnswers() {
        Notice n;
        n.notice->say(message);
        // Ends the notification the way the desktop would report it, with the row's reason.
        n.desktop->end(n.desktop->shown[0].id, fetch<NotificationEnd>("end"));
        const Kind kind = fetch<Kind>("kind");
        QCOMPARE(n.answers.size(), size_t(kind == Kind::None ? 0 : 1));
        if (kind != Kind::None)
            QCOMPARE(n.answers[0].kind, kind);
        // After any ending, the next message neither shows a new notification nor updates the
        // ended one.
        n.notice->say(message);
        QCOMPARE(n.desktop->shown.size(), size_t(1));
        QVERIFY(n.desktop->updates.empty());
    }

    // A server that takes a notification away right after the click on one of its actions has not been
    // dismissed by the user; a dismissal after a later message has.
    void closingRightAfterAnActionIsNoDismissal() {
        Notice n;
        n.notice->say(message);
        const DesktopNotifier::Id id = n.desktop->shown[0].id;
        n.desktop->invoke(id, "default");
        // A dismissal right after an action is taken as the server closing it, so OpenScheduler
        // stays the only answer.
        n.desktop->end(id, NotificationEnd::DismissedByUser);
        QCOMPARE(n.answers.size(), size_t(1));
        QCOMPARE(n.answers[0].kind, Kind::OpenScheduler);

        Notice resident;
        resident.notice->say(message);
        const DesktopNotifier::Id kept = resident.desktop->shown[0].id;
        resident.desktop->invoke(kept, "default");
        // Once a later message has been said, the dismissal counts as the user's and gives a
        // second answer, Dismiss.
        resident.notice->say(message);
        resident.desktop->end(kept, NotificationEnd::DismissedByUser);
        QCOMPARE(resident.answers.size(), size_t(2));
        QCOMPARE(resident.answers[1].kind, Kind::Dismiss);
    }

    // Shown once, following the message after that, closed with the popup.
    void followsThePopup() {
        Notice n;
        n.notice->say(message);
        const QString later =
            QStringLiteral("还有0小时4分钟58秒执行预定操作，请保存好应保存的文件，以免工作信息丢失！");
        // The second text updates the one notification instead of showing another.
        n.notice->say(later);
        QCOMPARE(n.desktop->shown.size(), size_t(1));
        const DesktopNotifier::Id id = n.desktop->shown[0].id;
        QCOMPARE(QString::fromStdString(n.desktop->current(id)->body), later);
        // Destroying the notice closes its notification and sends no answer.
        n.notice.reset();
        QCOMPARE(n.desktop->closed, std::vector<DesktopNotifier::Id>({id}));
        QVERIFY(n.answers.empty());
    }

    // An answer that takes the notice away (the popup unloads) while the notice is telling it.
    void answerThatEndsTheNotice() {
        auto desktop = std::make_shared<FakeDesktopNotifier>();
        std::unique_ptr<ReminderNotice> notice;
        int answers = 0;
        // The callback destroys the notice inside the answer being given to it; the test expects
        // one answer, a null pointer and exactly one close.
        notice = std::make_unique<ReminderNotice>(desktop, QString(), [&](const ReminderAnswer&) {
            ++answers;
            notice.reset();
        });
        notice->say(message);
        desktop->invoke(desktop->shown[0].id, "postpone-5m");
        QCOMPARE(answers, 1);
        QVERIFY(!notice);
        QCOMPARE(desktop->closed.size(), size_t(1));
    }

    void nothingWithoutANotifier() {
        // With a null notifier, say and close do nothing visible and no answer comes; the callback
        // fails the test if it is ever reached.
        ReminderNotice notice(nullptr, QString(), [](const ReminderAnswer&) { QFAIL("no answer expected"); });
        notice.say(message);
        notice.close();
    }
};

QTEST_GUILESS_MAIN(TestReminderNotice)
#include "tst_reminder_notice.moc"
