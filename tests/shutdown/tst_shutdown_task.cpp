/*
 * Runs ShutdownTask on fake services and a fake clock, recording every signal it emits as a short
 * string so each test can compare the exact order. Ticks come from advancing the fake clock one
 * second and calling tick directly, rather than waiting for the Timer1 countdown, whose state is
 * only inspected. The tests cover the signals of start and each tick, the due action's command,
 * the reminder switch, postponing from the reminder or the scheduler window, and cancelling.
 */
#include "shutdown/ShutdownTask.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/Fetch.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(ShutdownAction)
Q_DECLARE_METATYPE(ShutdownTask::PostponedFrom)

namespace {
const QString reminderTail = QStringLiteral("执行预定操作，请保存好应保存的文件，以免工作信息丢失！");
using From = ShutdownTask::PostponedFrom;

// The task on fake services, with every signal it gives written down in order.
struct Task {
    FakeServices fake;
    // The task is built from fake.services, so fake is declared first and outlives it.
    ShutdownTask task{fake.services};
    QStringList said;

    Task() {
        // Each signal is recorded as one word, plus its text where it carries one, and take
        // empties the list between steps.
        QObject::connect(&task, &ShutdownTask::runningChanged, [this](bool running) {
            said << (running ? QStringLiteral("running") : QStringLiteral("stopped"));
        });
        QObject::connect(&task, &ShutdownTask::timeLeftChanged,
                         [this](const QString& text) { said << QStringLiteral("left ") + text; });
        QObject::connect(&task, &ShutdownTask::reminderDue, [this] { said << QStringLiteral("remind"); });
        QObject::connect(&task, &ShutdownTask::reminderTextChanged,
                         [this](const QString& text) { said << QStringLiteral("text ") + text; });
        QObject::connect(&task, &ShutdownTask::reminderAnswered,
                         [this] { said << QStringLiteral("answered"); });
        QObject::connect(&task, &ShutdownTask::reminderWithdrawn,
                         [this] { said << QStringLiteral("withdrawn"); });
        QObject::connect(&task, &ShutdownTask::actionFailed,
                         [this](const BoxMessage& box) { said << QStringLiteral("failed ") + box.title; });
        QObject::connect(&task, &ShutdownTask::dueActionStarted, [this] { said << QStringLiteral("end"); });
    }
    // A countdown from the list texts "h,m,s".
    void start(const QString& lists) {
        const QStringList parts = lists.split(u',');
        // A successful start returns a value that tests as false, so any refusal fails here.
        QVERIFY(!task.start(parts[0], parts[1], parts[2], ScheduleMode::Countdown));
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // The fake clock moves before each tick, so the task sees one second pass.
            fake.clock->advanceSeconds(1);
            task.tick();
        }
    }
    QStringList take() { return std::exchange(said, {}); }
    // The countdown is found by its object name, so that name must stay Timer1.
    QTimer* countdown() const { return task.findChild<QTimer*>(QStringLiteral("Timer1")); }
};
} // namespace

class TestShutdownTask : public QObject {
    Q_OBJECT
private slots:
    // The countdown (Timer1) is the task's, and what each step tells the windows.
    void startAndTicksTellTheWindows() {
        Task t;
        QVERIFY(!t.countdown()->isActive());
        t.start(",05,");
        QVERIFY(t.countdown()->isActive());
        QCOMPARE(t.countdown()->interval(), 1000);
        // Starting reports running, then the display before any tick, with the minutes shown as
        // typed.
        QCOMPARE(t.take(), QStringList({"running", "left 0小时05分钟0秒"}));
        t.tick();
        QCOMPARE(t.take(),
                 QStringList({"left 0小时4分钟59秒", "remind", "text 还有0小时4分钟59秒" + reminderTail}));
        t.tick();
        QCOMPARE(t.take(), QStringList({"left 0小时4分钟58秒", "text 还有0小时4分钟58秒" + reminderTail}));
    }

    void dueTaskRunsTheChosenAction_data() {
        QTest::addColumn<ShutdownAction>("action");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("shut down") << ShutdownAction::Shutdown << "shutdown.exe -s";
        QTest::newRow("restart") << ShutdownAction::Restart << "shutdown.exe -r";
        QTest::newRow("log off") << ShutdownAction::LogOff << "shutdown.exe -l";
    }
    // The zero text is shown before the reminder goes; the command is watched, and once it has started
    // well the program ends.
    void dueTaskRunsTheChosenAction() {
        Task t;
        t.task.setAction(fetch<ShutdownAction>("action"));
        t.start(",,03");
        t.tick(2);
        t.take();
        // Two ticks leave one second, so no command has run yet.
        QVERIFY(t.fake.commands->calls.empty());
        t.tick();
        // On the due tick the zero display and text come first, then stopped and withdrawn, and
        // end only after the command has started.
        QCOMPARE(t.take(), QStringList({"left 0小时0分钟0秒", "text 还有0小时0分钟0秒" + reminderTail,
                                        "stopped", "withdrawn", "end"}));
        QCOMPARE(t.fake.commands->calls.size(), size_t(1));
        QCOMPARE(QString::fromStdString(t.fake.commands->calls[0].commandLine),
                 fetch<QString>("commandLine"));
        // The command runs once, in a minimized window.
        QCOMPARE(t.fake.commands->calls[0].style, WindowStyle::Minimized);
        QVERIFY(!t.task.isRunning());
        QVERIFY(!t.countdown()->isActive());
    }

    void withoutTheReminderNothingReminds() {
        Task t;
        t.task.setReminderOn(false);
        t.start(",,10");
        t.tick(10);
        // With the reminder off, no remind or text entry appears in the whole run, and the tenth
        // tick still ends the task.
        QCOMPARE(t.said.filter(QRegularExpression("^(remind|text)")), QStringList());
        QVERIFY(t.said.endsWith("end"));
    }

    void postpone_data() {
        // clang-format off
        QTest::addColumn<bool>("running");
        QTest::addColumn<From>("from");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal"); // the box's title, empty when none
        QTest::addColumn<QStringList>("said");
        const QString text = "text 还有0小时9分钟59秒" + reminderTail;
        // From the reminder, a postpone refreshes the text and answers the reminder; from the
        // scheduler, the reminder is withdrawn instead.
        QTest::newRow("from the reminder") << true << From::Reminder << "5分钟" << "" << QStringList{"left 0小时9分钟59秒", text, "answered"};
        QTest::newRow("from the scheduler") << true << From::Scheduler << "5分钟" << "" << QStringList{"left 0小时9分钟59秒", "withdrawn"};
        // An unmatched amount returns no box, yet it re-emits the unchanged 4:59 display and text.
        QTest::newRow("an amount of neither list") << true << From::Reminder << "两小时" << "" << QStringList{"left 0小时4分钟59秒", "text 还有0小时4分钟59秒" + reminderTail};
        // With no amount, or with no running task, postpone returns a box and emits nothing; these
        // rows compare only the box titles.
        QTest::newRow("no amount, reminder") << true << From::Reminder << "" << "青禾工具箱" << QStringList{};
        QTest::newRow("no amount, scheduler") << true << From::Scheduler << "" << "青禾工具箱" << QStringList{};
        QTest::newRow("no task") << false << From::Reminder << "5分钟" << "错误-601" << QStringList{};
        // clang-format on
    }
    // One postpone for both windows: the box each shows, and how the reminder goes.
    void postpone() {
        Task t;
        if (fetch<bool>("running")) {
            // Running rows tick once so the reminder is already up, and take drops the signals
            // from that setup.
            t.start(",05,");
            t.tick();
            t.take();
        }
        const std::optional<BoxMessage> box = t.task.postpone(fetch<QString>("amount"), fetch<From>("from"));
        // A missing box counts as an empty title.
        QCOMPARE(box ? box->title : QString(), fetch<QString>("refusal"));
        QCOMPARE(t.take(), fetch<QStringList>("said"));
        QCOMPARE(t.task.isRunning(), fetch<bool>("running"));
    }

    // Cancelled, the countdown stops for good: a late tick finds fields of zero and must not read them as
    // due.
    void cancelStopsEverything() {
        Task t;
        t.start(",,10");
        t.tick();
        t.take();
        t.task.cancel();
        QCOMPARE(t.take(), QStringList({"stopped", "withdrawn"}));
        QVERIFY(!t.countdown()->isActive());
        // After cancel, a tick finds zero fields but emits nothing and runs no command, and a
        // second cancel emits nothing either.
        t.tick();
        t.task.cancel();
        QCOMPARE(t.take(), QStringList());
        QVERIFY(t.fake.commands->calls.empty());
    }
};

QTEST_GUILESS_MAIN(TestShutdownTask)
#include "tst_shutdown_task.moc"
