/*
 * Drives ShutdownEngine with a monotonic time in milliseconds and a time of day passed in by the
 * caller, so no real clock or timer is involved. Each test builds a ShutdownState, hands it to an
 * engine, then checks the outcome enums, the TaskFields texts, and the shared state's remaining
 * seconds and clock fields. The Running helper starts a task at time 0 and steps it by whole
 * seconds. The tests cover minute carrying, clock-time starts, the five-minute reminder, late
 * ticks after sleep, postponing and cancelling.
 */
#include "shutdown/ShutdownEngine.h"

#include "tests/fakes/Fetch.h"

#include <QTest>

using Start = ShutdownEngine::StartOutcome;
using Postpone = ShutdownEngine::PostponeOutcome;
Q_DECLARE_METATYPE(ScheduleMode)
Q_DECLARE_METATYPE(ShutdownEngine::StartOutcome)

namespace {
// Fields as "hours,minutes,seconds".
QString fieldsOf(const ShutdownEngine& engine) {
    const TaskFields& f = engine.fields();
    return f.hours() + u',' + f.minutes() + u',' + f.seconds();
}

// A running task with the given list texts, started at monotonic time 0: a countdown, or with a clock time
// of day a clock-time task.
struct Running {
    ShutdownState state;
    // The engine writes into this state, and the tests read the state back. So state is declared
    // first, since members are built in declaration order, and it lives as long as the engine.
    ShutdownEngine engine{state};
    qint64 now = 0;
    // A failing QCOMPARE here returns from the constructor only, so the test goes on with whatever
    // the engine holds.
    Running(const QString& h, const QString& m, const QString& s, QTime clock = QTime()) {
        const ScheduleMode mode = clock.isValid() ? ScheduleMode::ClockTime : ScheduleMode::Countdown;
        QCOMPARE(engine.start(h, m, s, mode, clock, now), Start::Started);
    }
    ShutdownEngine::TickOutcome tick(int seconds = 1, bool reminderOn = true) {
        // Times are in milliseconds, so tick(100) jumps 100 s in one call, and tick(0) ticks
        // without any time passing.
        now += seconds * 1000;
        return engine.tick(now, reminderOn);
    }
};
} // namespace

class TestShutdownEngine : public QObject {
    Q_OBJECT
private slots:
    void minutesCarry_data() {
        // clang-format off
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("59 stays") << "1" << "59" << "1,59";
        QTest::newRow("60 carries") << "1" << "60" << "2,0";
        QTest::newRow("120 carries twice") << "" << "120" << "2,0";
        // setMinutes folds each 60 minutes into the hours. 185 is three hours and 5 minutes, so
        // hours 4 become 7. Values under 60 keep their text, so 05 is not rewritten as 5.
        QTest::newRow("185 carries three times") << "4" << "185" << "7,5";
        QTest::newRow("list text kept") << "" << "05" << ",05";
        // clang-format on
    }
    void minutesCarry() {
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        TaskFields fields;
        fields.setHours(hours);
        fields.setMinutes(minutes);
        QCOMPARE(fields.hours() + u',' + fields.minutes(), fetch<QString>("expected"));
    }

    void start_data() {
        // clang-format off
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<ScheduleMode>("mode");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<Start>("outcome");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<qint64>("remaining");
        const auto C = ScheduleMode::Countdown, T = ScheduleMode::ClockTime;
        // An empty countdown is NoDuration, and the fields are filled with zeros.
        QTest::newRow("countdown, all empty") << "" << "" << "" << C << QTime(9, 0) << Start::NoDuration << "0,0,0" << qint64(0);
        QTest::newRow("countdown 1 hour") << "1" << "" << "" << C << QTime(9, 0) << Start::Started << "1,0,0" << qint64(3600);
        QTest::newRow("countdown 05 minutes keeps list text") << "" << "05" << "" << C << QTime(9, 0) << Start::Started << "0,05,0" << qint64(300);
        QTest::newRow("countdown 24 hours passes") << "24" << "" << "" << C << QTime() << Start::Started << "24,0,0" << qint64(86400);
        // Refused input leaves all three fields empty and the remaining seconds at zero. 24 hours
        // is accepted, 25 is not, and 61 seconds is refused.
        QTest::newRow("hours above 24 refused") << "25" << "" << "" << C << QTime() << Start::InvalidInput << ",," << qint64(0);
        QTest::newRow("seconds above 60 refused") << "" << "" << "61" << C << QTime() << Start::InvalidInput << ",," << qint64(0);
        // For a clock time, the remaining seconds are the target minus the click time: 23:00:00
        // minus 22:00:15 is 3585 s, shown as 0,59,45.
        QTest::newRow("23:00 at 22:00:15") << "23" << "" << "" << T << QTime(22, 0, 15) << Start::Started << "0,59,45" << qint64(3585);
        QTest::newRow("12:30:40 at 12:30:20") << "12" << "30" << "40" << T << QTime(12, 30, 20) << Start::Started << "0,0,20" << qint64(20);
        // 8100 s is two hours and a quarter, yet the fields read 2,14,60. A whole minute appears
        // here as 60 seconds, which the first tick brings down to 59.
        QTest::newRow("12:45:20 at 10:30:20") << "12" << "45" << "20" << T << QTime(10, 30, 20) << Start::Started << "2,14,60" << qint64(8100);
        // A passed time keeps the entered fields and stores the negative difference: 30 minutes
        // back gives -1800.
        QTest::newRow("10:00 at 10:30:00") << "10" << "" << "" << T << QTime(10, 30, 0) << Start::TimePassed << "10,0,0" << qint64(-1800);
        // Hour 24 counts as the end of the day: 23:10 to 24:00 is 3000 s, again shown with 60
        // seconds.
        QTest::newRow("24 at 23:10:00") << "24" << "" << "" << T << QTime(23, 10, 0) << Start::Started << "0,49,60" << qint64(3000);
        // The current second itself is refused like a passed time.
        QTest::newRow("12:30:20 at 12:30:20") << "12" << "30" << "20" << T << QTime(12, 30, 20) << Start::TimePassed << "12,30,20" << qint64(0);
        QTest::newRow("one second ahead") << "11" << "" << "" << T << QTime(10, 59, 59) << Start::Started << "0,0,1" << qint64(1);
        // clang-format on
    }
    void start() {
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(ScheduleMode, mode);
        QFETCH(QTime, now);
        QFETCH(Start, outcome);
        ShutdownState state;
        ShutdownEngine engine(state);
        // The click's time of day and monotonic time 0 go in, and isRunning must be true only for
        // Started.
        QCOMPARE(engine.start(hours, minutes, seconds, mode, now, 0), outcome);
        QCOMPARE(fieldsOf(engine), fetch<QString>("fields"));
        QCOMPARE(state.remainingSeconds, fetch<qint64>("remaining"));
        QCOMPARE(engine.isRunning(), outcome == Start::Started);
    }

    // The clock is read at the click, even when the clock tick has never run (0:00:00 then).
    void clockStartUsesTheTimeOfTheClick() {
        ShutdownState state;
        ShutdownEngine engine(state);
        QCOMPARE(engine.start("23", "", "", ScheduleMode::ClockTime, QTime(22, 0, 15), 0), Start::Started);
        QCOMPARE(state.remainingSeconds, qint64(3585));
        // The clock hour is taken from the click time as well, not only the remaining seconds.
        QCOMPARE(state.clockHour, 22);
    }
    // Without a readable time the last clock tick's values serve.
    void clockStartFallsBackToTheLastTick() {
        ShutdownState state;
        ShutdownEngine engine(state);
        engine.clockTick(QDateTime(QDate(2026, 1, 1), QTime(22, 0, 15)));
        QCOMPARE(engine.start("23", "", "", ScheduleMode::ClockTime, QTime(), 0), Start::Started);
        // The stored 22:00:15 gives the same 3585 s as the click-time case.
        QCOMPARE(fieldsOf(engine), QStringLiteral("0,59,45"));
    }

    void clockTick() {
        ShutdownState state;
        ShutdownEngine engine(state);
        QCOMPARE(engine.clockTick(QDateTime(QDate(2026, 1, 1), QTime(9, 5, 7))),
                 QStringLiteral("现在时间是：09:05:07"));
        // An invalid date-time returns the failure text and does not overwrite the stored hour,
        // minute and second.
        QCOMPARE(engine.clockTick(QDateTime()), QStringLiteral("时间获取失败"));
        QCOMPARE(state.clockMinute, 5); // kept from the last good reading
    }

    void firstTicks_data() {
        // clang-format off
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QTime>("clock"); // the time of day of a clock-time start; none: a countdown
        QTest::addColumn<QStringList>("displays");
        // The first entry is the display right after start; each later one follows one more
        // one-second tick.
        QTest::newRow("1 hour") << "1" << "" << "" << QTime() << QStringList{"1小时0分钟0秒", "0小时59分钟59秒", "0小时59分钟58秒"};
        // The minutes show as 05, as typed, until the first tick rewrites them as 4.
        QTest::newRow("05 minutes") << "" << "05" << "" << QTime() << QStringList{"0小时05分钟0秒", "0小时4分钟59秒"};
        QTest::newRow("1 hour 05 minutes") << "1" << "05" << "" << QTime() << QStringList{"1小时05分钟0秒", "1小时4分钟59秒", "1小时4分钟58秒"};
        // 12:45:20 at 10:30:20 leaves the fields at 2, 14, 60; the first tick takes the 60 down to 59.
        QTest::newRow("seconds 60 after a clock start") << "12" << "45" << "20" << QTime(10, 30, 20) << QStringList{"2小时14分钟60秒", "2小时14分钟59秒", "2小时14分钟58秒"};
        // clang-format on
    }
    void firstTicks() {
        QFETCH(QStringList, displays);
        Running run(fetch<QString>("hours"), fetch<QString>("minutes"), fetch<QString>("seconds"),
                    fetch<QTime>("clock"));
        // takeFirst removes the start display, so the loop sees only the per-tick texts.
        QCOMPARE(run.engine.fields().displayText(), displays.takeFirst());
        for (const QString& display : displays) {
            run.tick();
            QCOMPARE(run.engine.fields().displayText(), display);
        }
    }

    void oneHourFiresOnTheTick3600() {
        Running run("1", "", "");
        // 3599 ticks bring the countdown down to one second, none of them due; the 3600th reaches
        // zero.
        for (int i = 1; i < 3600; ++i)
            QVERIFY(!run.tick().due);
        const ShutdownEngine::TickOutcome last = run.tick();
        QVERIFY(last.due);
        QVERIFY(last.setPopupText); // the zero text is shown before the popup closes
        QCOMPARE(fieldsOf(run.engine), QStringLiteral("0,0,0"));
        QVERIFY(!run.engine.isRunning());
    }

    void reminderOnFirstTickUnderFiveMinutes() {
        Running run("", "05", "");
        // Exactly five minutes gives no reminder at start. The first tick reaches 4:59, under 300
        // s, so the popup shows and reminderFlag becomes 2.
        const ShutdownEngine::TickOutcome first = run.tick();
        QVERIFY(first.showPopup);
        QVERIFY(first.setPopupText);
        QCOMPARE(run.engine.reminderFlag(), QStringLiteral("2"));
        QCOMPARE(run.engine.fields().reminderText(),
                 QStringLiteral("还有0小时4分钟59秒执行预定操作，请保存好应保存的文件，以免工作信息丢失！"));
        // Once the popup is shown, later ticks only refresh its text.
        const ShutdownEngine::TickOutcome second = run.tick();
        QVERIFY(!second.showPopup);
        QVERIFY(second.setPopupText);
    }

    void noReminderAboveFiveMinutesOrWhenOff() {
        Running above("", "06", "");
        // Six minutes leaves 5:59 after the first tick, which is above the threshold, so nothing
        // is set.
        QVERIFY(!above.tick().setPopupText);
        Running off("", "", "10");
        // With the reminder off, a 10 s countdown goes nine ticks without popup text, and the
        // tenth is due.
        for (int i = 0; i < 9; ++i)
            QVERIFY(!off.tick(1, false).setPopupText);
        QVERIFY(off.tick(1, false).due);
    }

    void tenSecondsWithReminder() {
        Running run("", "", "10");
        // With 9 s left the popup shows at once; eight quiet ticks follow, and the tenth tick is
        // due.
        QVERIFY(run.tick().showPopup);
        for (int i = 2; i < 10; ++i)
            QVERIFY(!run.tick().due);
        QVERIFY(run.tick().due);
    }

    // A late tick takes off every second that really passed; a slightly early or late one takes one.
    void lateTickFollowsRealTime() {
        Running run("1", "", "");
        // 3600 - 100 leaves 3500 s, which is 58 minutes 20 seconds.
        run.tick(100);
        QCOMPARE(run.engine.fields().displayText(), QStringLiteral("0小时58分钟20秒"));
        run.now += 1400;
        // 1.4 s takes off one second; the remaining 0.4 s counts toward the next one.
        run.engine.tick(run.now, true);
        QCOMPARE(run.engine.fields().displayText(), QStringLiteral("0小时58分钟19秒"));
        run.now += 1700; // 2.1 s since the last whole second counted
        run.engine.tick(run.now, true);
        QCOMPARE(run.engine.fields().displayText(), QStringLiteral("0小时58分钟17秒"));
        run.now += 200; // too early for another second
        run.engine.tick(run.now, true);
        QCOMPARE(run.engine.fields().displayText(), QStringLiteral("0小时58分钟17秒"));
    }

    // Waking after the due time: with the reminder on the user still gets a warning and a minute to act;
    // with it off, or when the tick is only a second late, the action runs at once.
    void wakingPastTheDueTime_data() {
        QTest::addColumn<QString>("start");  // h,m,s
        QTest::addColumn<int>("firstTicks"); // ticks of one second before the late one
        QTest::addColumn<int>("lateBy");     // seconds since the tick before
        QTest::addColumn<bool>("reminderOn");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QString>("fieldsAfter");
        // Sleeping 8 h past a 30-minute countdown with the reminder on leaves the task running
        // with one minute, 0,1,0, instead of firing.
        QTest::newRow("slept hours, reminder on") << ",30," << 0 << 8 * 3600 << true << false << "0,1,0";
        QTest::newRow("slept hours, reminder off") << ",30," << 0 << 8 * 3600 << false << true << "0,0,0";
        QTest::newRow("slept after the popup was shown") << ",05," << 1 << 600 << true << false << "0,1,0";
        // A 10 s countdown woken 12 s later is two seconds past and gets the minute. Woken 11 s
        // later, it is one second past and fires.
        QTest::newRow("two seconds past") << ",,10" << 0 << 12 << true << false << "0,1,0";
        QTest::newRow("one tick late") << ",,10" << 0 << 11 << true << true << "0,0,0";
        // 1700 s into 1800 s leaves 100 s, shown as 0,1,40. The task stays on, and being under
        // five minutes it shows the popup.
        QTest::newRow("woke before the due time") << ",30," << 0 << 1700 << true << false << "0,1,40";
    }
    void wakingPastTheDueTime() {
        const QStringList start = fetch<QString>("start").split(u',');
        Running run(start[0], start[1], start[2]);
        const bool reminderOn = fetch<bool>("reminderOn");
        for (int i = 0; i < fetch<int>("firstTicks"); ++i)
            run.tick(1, reminderOn);
        const ShutdownEngine::TickOutcome woke = run.tick(fetch<int>("lateBy"), reminderOn);
        QCOMPARE(woke.due, fetch<bool>("due"));
        QCOMPARE(fieldsOf(run.engine), fetch<QString>("fieldsAfter"));
        // showPopup equals reminderOn in every row, so the grace minute always comes with the
        // popup, and nothing pops up when the reminder is off.
        QCOMPARE(woke.showPopup, reminderOn);
        if (woke.due)
            return;
        QVERIFY(run.engine.isRunning());
        const qint64 left = run.engine.fields().totalSeconds();
        // Whatever is left takes exactly that many one-second ticks: left - 1 quiet ones, then the
        // due one.
        for (qint64 i = 1; i < left; ++i)
            QVERIFY(!run.tick(1, reminderOn).due);
        QVERIFY(run.tick(1, reminderOn).due);
    }

    // Another start while a task runs (a covered button reached from the keyboard) changes nothing.
    void startWhileRunningIsRefused() {
        Running run("", "10", "");
        run.tick();
        // The refused start still receives a time, and its 2 hours must not replace the running
        // 9:59.
        QCOMPARE(run.engine.start(QStringLiteral("2"), QString(), QString(), ScheduleMode::Countdown, QTime(),
                                  run.now),
                 Start::AlreadyRunning);
        QVERIFY(run.engine.isRunning());
        QCOMPARE(run.engine.fields().displayText(), QStringLiteral("0小时9分钟59秒"));
        QVERIFY(!run.tick().due);
        QCOMPARE(run.engine.fields().displayText(), QStringLiteral("0小时9分钟58秒"));
    }

    void postpone_data() {
        // clang-format off
        QTest::addColumn<QString>("start"); // h,m,s
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("display");
        // tick(0) passes no time, so postpone adds to the start values: 4:59 plus 5 minutes is
        // 9:59.
        QTest::newRow("5 minutes") << ",04,59" << "5分钟" << "0小时9分钟59秒";
        // 58 plus 5 minutes carries into the hours as 1 hour 3 minutes, and the seconds keep their
        // typed text 00.
        QTest::newRow("carry") << ",58,00" << "5分钟" << "1小时3分钟00秒";
        QTest::newRow("30 minutes carry") << "1,45,3" << "30分钟" << "2小时15分钟3秒";
        QTest::newRow("one hour") << ",15," << "一小时" << "1小时15分钟0秒";
        // A postpone may pass 24 hours, which start refuses: 22 plus 4 gives 26.
        QTest::newRow("four hours above 24") << "22,," << "四小时" << "26小时0分钟0秒";
        // clang-format on
    }
    void postpone() {
        const QStringList start = fetch<QString>("start").split(u',');
        Running run(start[0], start[1], start[2]);
        run.tick(0);
        QCOMPARE(run.engine.postpone(fetch<QString>("amount")), Postpone::Postponed);
        QCOMPARE(run.engine.fields().displayText(), fetch<QString>("display"));
        // Postponing re-arms the reminder (flag 1) and writes the new total into the shared
        // remaining seconds.
        QCOMPARE(run.engine.reminderFlag(), QStringLiteral("1"));
        QCOMPARE(run.engine.state().remainingSeconds, run.engine.fields().totalSeconds());
    }

    void postponeRearmsTheReminder() {
        Running run("", "05", "");
        QVERIFY(run.tick().showPopup);
        QCOMPARE(run.engine.postpone(QStringLiteral("5分钟")), Postpone::Postponed);
        // 4:59 plus 5 minutes is 599 s. 299 ticks bring it down to 300 with no text, and the next
        // tick reaches 299, under five minutes, which shows the popup again.
        for (int i = 0; i < 299; ++i) // 599 s left after the postpone
            QVERIFY(!run.tick().setPopupText);
        QVERIFY(run.tick().showPopup);
    }

    void postponeFailures() {
        ShutdownState state;
        ShutdownEngine idle(state);
        // On an idle engine, an empty amount is reported as NoAmount, while a real amount gives
        // Failed.
        QCOMPARE(idle.postpone(QString()), Postpone::NoAmount);
        QCOMPARE(idle.postpone(QStringLiteral("5分钟")), Postpone::Failed);
        Running run("", "10", "");
        // An amount that matches none of the known choices gives Unmatched.
        QCOMPARE(run.engine.postpone(QStringLiteral("两小时")), Postpone::Unmatched);
        // This many hours plus four more would exceed qint64 once turned into seconds, and the
        // postpone reports Failed.
        run.engine.fields().setHours(QString::number(std::numeric_limits<qint64>::max() / 3600 - 2));
        QCOMPARE(run.engine.postpone(QStringLiteral("四小时")), Postpone::Failed);
    }

    // A new task reminds again, even after a due action whose command failed kept the program.
    void aNewTaskIsArmed() {
        Running run("", "", "02");
        QVERIFY(run.tick().showPopup);
        QVERIFY(run.tick().due);
        // The due tick leaves the flag at 2. Only the new start resets it to 1, so the next task's
        // first tick shows the popup again.
        QCOMPARE(run.engine.reminderFlag(), QStringLiteral("2"));
        QCOMPARE(run.engine.start(QString(), QString(), QStringLiteral("02"), ScheduleMode::Countdown,
                                  QTime(), run.now),
                 Start::Started);
        QCOMPARE(run.engine.reminderFlag(), QStringLiteral("1"));
        QVERIFY(run.tick().showPopup);
    }

    void cancel() {
        Running run("", "05", "");
        run.tick();
        // Cancel stops the task, zeroes the fields and re-arms the reminder flag, even though the
        // popup had already been shown.
        run.engine.cancel();
        QVERIFY(!run.engine.isRunning());
        QCOMPARE(fieldsOf(run.engine), QStringLiteral("0,0,0"));
        QCOMPARE(run.engine.reminderFlag(), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestShutdownEngine)
#include "tst_shutdown_engine.moc"
