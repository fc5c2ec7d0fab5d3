/*
 * Drives the scheduler window end to end through ShutdownFixture, whose fakes stand in for the
 * clock, message boxes and the command runner, so each test can check what was shown or run
 * without touching the machine. Most tests open the window with openScheduler or set up and start
 * a task with startTask, then advance the countdown with tick and read the fakes' records. The
 * tests cover the compact and expanded layouts, keyboard and accessibility reach, the clock label,
 * refused starts, the run panel, postponing, the reminder popup, and the due action with its
 * success or failure. The fake clock's default time of 09:05:03, seen in clockTick, is what the
 * clock-time tests measure against.
 */
#include "tests/fakes/Fetch.h"
#include "tests/shutdown/ShutdownFixture.h"

#include "platform/ui/Twips.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The information text expected when a close is refused because a task is still counting.
const QString tasksRunning = QStringLiteral("自动关机任务还在进行中，请先取消任务再尝试关闭本工具");
}

class TestShutdownWindow : public QObject {
    Q_OBJECT
private slots:
    // Checks the window as first opened, before any tick or click.
    void loadsCompact() {
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        QCOMPARE(window->windowTitle(), QStringLiteral("青禾多功能关机小工具"));
        // Sizes are designed in twips; subtracting 8 by 30 pixels leaves the client area that the
        // comparison expects.
        QCOMPARE(window->size(),
                 twipsSize(4200, 2670) - QSize(8, 30)); // the client area of the designed size
        QCOMPARE(f.text(window, "Label8"), QStringLiteral("当前时间：00:00:00"));
        QVERIFY(!f.countdown()->isActive());
        // Timer2 drives the clock label and runs from the start, while the countdown waits for a
        // task.
        QVERIFY(f.timer(window, "Timer2")->isActive());
        // Only the action row and its two buttons are inside the compact window.
        for (const char* visible :
             {"Image1", "Image2", "Image3", "Label1", "Label2", "Label5", "Command4", "Command3"})
            QVERIFY2(window->rect().contains(f.control(window, QString::fromLatin1(visible))->geometry()),
                     visible);
        // The controls of the expanded part are laid out below the compact client area, not hidden
        // by size alone.
        for (const char* below : {"Frame1", "Option1", "Option2", "Combo1", "Check3", "Command1"})
            QVERIFY2(f.control(window, QString::fromLatin1(below))->y() >= window->height(), below);
        QCOMPARE(f.control(window, "Image2")->accessibleName(),
                 QStringLiteral("直接重启")); // the caption beneath
        // Option3 and Option2 are both checked because they sit in different groups: the action
        // and the time mode.
        QVERIFY(f.control<QRadioButton>(window, "Option3")->isChecked());
        QVERIFY(f.control<QRadioButton>(window, "Option2")->isChecked());
        QVERIFY(f.control<QCheckBox>(window, "Check3")->isChecked());
        QVERIFY(f.control<QComboBox>(window, "Combo1")->currentText().isEmpty());
    }

    // The compact window offers the keyboard and assistive tools only what it shows; expanded, all of it.
    void tabReachesOnlyWhatTheWindowShows_data() {
        // Each row gives the expected focus cycle for one layout, starting where focus first
        // lands.
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QStringList>("round");
        QTest::newRow("compact") << false
                                 << QStringList{"Command4", "Command3", "Image1", "Image2", "Image3"};
        // Only the checked radio button of each exclusive group takes Tab focus, so Option1,
        // Option4 and Option5 are absent from the expanded cycle.
        QTest::newRow("expanded") << true << QStringList{"Command3", "Option3", "Option2", "Combo1",
                                                         "Combo2",   "Combo3",  "Check3",  "Command1",
                                                         "Image1",   "Image2",  "Image3"};
    }
    // Walks Tab through the window until focus returns to the first control, checking that each
    // stop is visible inside the client area.
    void tabReachesOnlyWhatTheWindowShows() {
        QFETCH(QStringList, round);
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        QVERIFY(activated(window));
        if (fetch<bool>("expanded"))
            QTest::keyClick(window->focusWidget(), Qt::Key_Space); // the window opens on "定时"
        QCOMPARE(window->focusWidget()->objectName(), round.first());
        QStringList reached;
        do {
            QWidget* focused = window->focusWidget();
            QVERIFY2(focused->isVisible() && window->rect().contains(focused->geometry()),
                     qPrintable(focused->objectName()));
            reached << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        } while (window->focusWidget()->objectName() != round.first() && reached.size() < 20);
        QCOMPARE(reached, round);
        // Label8 is grouped with the lower controls here: its visibility follows the layout just
        // as theirs does.
        for (const char* below : {"Frame1", "Option1", "Option2", "Combo1", "Check3", "Command1", "Label8"})
            QCOMPARE(f.control(window, QString::fromLatin1(below))->isVisible(), fetch<bool>("expanded"));
    }

    // The direct actions are buttons to the keyboard and to assistive tools, named as the captions beneath
    // them; Enter and Space run them as a click does.
    void directActionsAreButtons_data() {
        // Each row pairs a picture with the key that should activate it, its accessible name and
        // the command it must run.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("shut down") << "Image1" << int(Qt::Key_Space) << "直接关机"
                                   << "shutdown.exe -s";
        QTest::newRow("restart") << "Image2" << int(Qt::Key_Return) << "直接重启"
                                 << "shutdown.exe -r";
        QTest::newRow("log off") << "Image3" << int(Qt::Key_Enter) << "直接注销"
                                 << "shutdown.exe -l";
    }
    // Activates the picture once by key and once through the accessible press action; both must
    // run the same command, giving two calls.
    void directActionsAreButtons() {
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        QWidget* picture = f.control(window, fetch<QString>("picture"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), fetch<QString>("name"));
        // Tab focus is tested with a bitwise check because the policy may also include click
        // focus.
        QVERIFY(picture->focusPolicy() & Qt::TabFocus);
        picture->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picture, Qt::Key(fetch<int>("key")));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.fake.commands->calls.size(), size_t(2));
        for (const auto& call : f.fake.commands->calls)
            QCOMPARE(QString::fromStdString(call.commandLine), fetch<QString>("commandLine"));
    }

    // Assistive tools name each list by the label that points to it, whatever it shows.
    void listsAreNamedByTheirLabels() {
        // The list is expanded first so the lists and their labels exist in the shown layout.
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        f.click(window, "Command4");
        // Returns an empty string when the list has no Label relation, so a missing label fails
        // the comparison instead of crashing.
        auto label = [&](const char* list) {
            const auto labels =
                QAccessible::queryAccessibleInterface(f.control(window, QString::fromLatin1(list)))
                    ->relations(QAccessible::Label);
            return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        };
        QCOMPARE(label("Combo1"), QStringLiteral("点"));
        QCOMPARE(label("Combo2"), QStringLiteral("分钟"));
        QCOMPARE(label("Combo3"), QStringLiteral("秒"));
        QCOMPARE(label("Combo5"), QStringLiteral("延时："));
        // Switching to Option1 changes what the unit label reads, and the list's name follows it.
        f.click(window, "Option1");
        QCOMPARE(label("Combo1"), QStringLiteral("小时"));
    }

    // Expanding grows the window to the 5335-twip designed height and hides the expand button.
    void expandsOnceAndCloses() {
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        f.click(window, "Command4");
        QCOMPARE(window->size(), twipsSize(4200, 5335) - QSize(8, 30));
        QVERIFY(!f.control(window, "Command4")->isVisible());
        QVERIFY(window->rect().contains(f.control(window, "Command1")->geometry()));
        f.click(window, "Command3");
        // With no task running, closing unloads the form and shows no message.
        QVERIFY(!f.schedulerForm()->isLoaded());
        QVERIFY(f.fake.messages->shown.isEmpty());
        // Shown again, the window starts compact with its designer values.
        window = f.openScheduler();
        QCOMPARE(window->size(),
                 twipsSize(4200, 2670) - QSize(8, 30)); // the client area of the designed size
        QVERIFY(f.control(window, "Command4")->isVisibleTo(window));
    }

    // The unit label reads as a clock hour under Option2 and as a count of hours under Option1,
    // switching back and forth.
    void unitLabelFollowsTheMode() {
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        f.click(window, "Command4");
        QCOMPARE(f.text(window, "Label3(0)"), QStringLiteral("点"));
        f.click(window, "Option1");
        QCOMPARE(f.text(window, "Label3(0)"), QStringLiteral("小时"));
        f.click(window, "Option2");
        QCOMPARE(f.text(window, "Label3(0)"), QStringLiteral("点"));
    }

    // Calls the clock handler directly so the label updates without waiting for the timer.
    void clockTick() {
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        window->Timer2Timer();
        QCOMPARE(f.text(window, "Label8"), QStringLiteral("现在时间是：09:05:03"));
        // An invalid date and time makes the handler show a failure text instead of a time.
        f.fake.clock->current = QDateTime();
        window->Timer2Timer();
        QCOMPARE(f.text(window, "Label8"), QStringLiteral("时间获取失败"));
        window->hide();
        QVERIFY(!f.timer(window, "Timer2")->isActive()); // nobody sees it
        window->show();
        QVERIFY(f.timer(window, "Timer2")->isActive());
    }

    // Each row is a start the window must refuse, with the message text and title it must show.
    void refusedStarts_data() {
        // clang-format off
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("countdown of zero") << true << QStringList{"", "", ""} << "您还没有设定倒计时的时间！" << "提示";
        // Against the 09:05:03 clock, hour 8 has already passed.
        QTest::newRow("clock time passed") << false << QStringList{"8", "", ""} << "您设定的时间已过" << "错误-604";
        // A target equal to the current second also counts as passed.
        QTest::newRow("clock time this second") << false << QStringList{"9", "05", "03"} << "您设定的时间已过" << "错误-604";
        // clang-format on
    }
    // A refused start shows exactly one message, leaves the countdown stopped and keeps the run
    // panel hidden.
    void refusedStarts() {
        QFETCH(QStringList, lists);
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(fetch<bool>("countdown"), lists[0], lists[1], lists[2]);
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, fetch<QString>("message"));
        QCOMPARE(f.fake.messages->shown[0].title, fetch<QString>("title"));
        QVERIFY(!f.countdown()->isActive());
        QVERIFY(!f.control(window, "Frame2")->isVisible());
    }

    // Before the first clock tick the clock still reads 0:00:00; the start reads the time itself.
    void clockStartRightAfterOpening() {
        // From 22:00:15 to a 23:00 target is 59 minutes 45 seconds, which holds only if the start
        // reads the fake clock instead of the label.
        ShutdownFixture f;
        f.fake.clock->current = QDateTime(QDate(2026, 5, 1), QTime(22, 0, 15));
        ShutdownWindow* window = f.startTask(false, "23", "", "");
        QVERIFY(f.fake.messages->shown.isEmpty());
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时59分钟45秒"));
    }

    // A one-hour countdown starts at 1 hour 0 minutes 0 seconds, and the run panel covers the
    // start button.
    void countdownShowsTheRunPanelAndCounts() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "1", "", "");
        auto* frame2 = f.control<QFrame>(window, "Frame2");
        QVERIFY(frame2->isVisible());
        QCOMPARE(frame2->pos(), twipsPoint(0, 1680));
        QVERIFY(frame2->geometry().contains(f.control(window, "Command1")->geometry()));
        QVERIFY(f.countdown()->isActive());
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("1小时0分钟0秒"));
        f.tick();
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时59分钟59秒"));
        // A tick that stood for a long block counts every second that passed.
        f.tick(99);
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时58分钟20秒"));
    }

    // Under the run panel nothing can be used, by mouse, keyboard or assistive tools, until the task ends.
    void coveredControlsAreOutOfReachWhileATaskRuns() {
        // A clock target of 11:00 from 10:00 gives one hour, and after one tick 59:59 remain.
        ShutdownFixture f;
        f.fake.clock->current = QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0));
        ShutdownWindow* window = f.startTask(false, "11", "", "");
        f.tick();
        const char* covered[] = {"Command3", "Option1", "Option2", "Option3", "Option4", "Option5",
                                 "Combo1",   "Combo2",  "Combo3",  "Check3",  "Command1"};
        for (const char* name : covered)
            QVERIFY2(!f.control(window, QString::fromLatin1(name))->isEnabled(), name);
        // The direct actions, the cancel button, the postpone list and its button stay usable
        // above the panel.
        for (const char* name : {"Image1", "Image2", "Image3", "Command5", "Combo5", "Command2"})
            QVERIFY2(f.control(window, QString::fromLatin1(name))->isEnabled(), name);

        // A start that still gets through (a time already passed here) leaves the task as it was.
        f.fake.clock->current = QDateTime(QDate(2026, 5, 1), QTime(12, 0, 0));
        // The handler is called directly because the button itself is disabled; with the clock
        // moved to 12:00 the 11:00 target has passed, yet no message appears and the countdown
        // keeps its count.
        window->Command1Click();
        QVERIFY(f.fake.messages->shown.isEmpty());
        QVERIFY(f.countdown()->isActive());
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时59分钟59秒"));
        f.tick();
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时59分钟58秒"));

        // Cancelling through Command5 enables every covered control again.
        f.click(window, "Command5");
        for (const char* name : covered)
            QVERIFY2(f.control(window, QString::fromLatin1(name))->isEnabled(), name);
    }

    // The machine slept through the due time: the popup offers the last minute instead of acting at once.
    void wakingPastTheDueTimeShowsTheLastMinute() {
        // A 30-minute countdown with log-off, then one tick standing for three hours, far past the
        // due time.
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "30", "", "Option5");
        f.tick(3 * 3600);
        QVERIFY(f.fake.commands->calls.empty());
        QCOMPARE(f.registry.exitRequests, 0);
        QVERIFY(f.popupForm()->isLoaded());
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时1分钟0秒"));
        QVERIFY(f.text(f.popup(), "Label2").startsWith(QStringLiteral("还有0小时1分钟0秒")));
        // Postponing five minutes from the popup adds to the one minute left, giving six.
        f.choose(f.popup(), "Combo5", QStringLiteral("5分钟"));
        f.click(f.popup(), "Command2");
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时6分钟0秒"));
    }

    // "开启提醒" unticked reaches the task: no reminder at all, and the action still runs when the time is
    // up.
    void untickedReminderShowsNoPopup() {
        // A ten-second countdown; the tick box is cleared after the start, and the running task
        // still honours it.
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "", "10");
        f.control<QCheckBox>(window, "Check3")->setChecked(false);
        // Nine ticks leave one second, with no popup and no command yet.
        for (int i = 1; i < 10; ++i)
            f.tick();
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时0分钟1秒"));
        QVERIFY(f.fake.commands->calls.empty());
        QVERIFY(!f.popupForm()->isLoaded());
        // The tenth tick runs the action, asks the application to exit once and unloads the
        // scheduler.
        f.tick();
        QCOMPARE(f.fake.commands->calls.size(), size_t(1));
        QCOMPARE(f.registry.exitRequests, 1);
        QVERIFY(!f.schedulerForm()->isLoaded());
    }

    // The task outlives the window, but a window opened again starts with its designer choices, and they
    // are what the next task runs with.
    void reopenedWindowStartsWithItsDesignerChoices() {
        // Non-designer choices are made, then the window is closed with no task running.
        ShutdownFixture f;
        ShutdownWindow* window = f.openScheduler();
        f.click(window, "Command4");
        f.click(window, "Option5");
        f.control<QCheckBox>(window, "Check3")->setChecked(false);
        f.click(window, "Command3");
        QVERIFY(!f.schedulerForm()->isLoaded());

        window = f.startTask(true, "", "", "02", "Option1"); // Option1 is no action: the designer's stays
        QVERIFY(f.control<QRadioButton>(window, "Option3")->isChecked());
        QVERIFY(f.control<QCheckBox>(window, "Check3")->isChecked());
        // A two-second countdown: the first tick brings the reminder popup, because Check3 is
        // ticked again, and the second runs shutdown.
        f.tick();
        QVERIFY(f.popupForm()->isLoaded());
        f.tick();
        QCOMPARE(f.fake.commands->calls.size(), size_t(1));
        QCOMPARE(f.fake.commands->calls[0].commandLine, std::string("shutdown.exe -s"));
    }

    void dueTickRunsTheChosenAction_data() {
        // clang-format off
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("shutdown") << "Option3" << "shutdown.exe -s";
        QTest::newRow("restart") << "Option4" << "shutdown.exe -r";
        QTest::newRow("log off") << "Option5" << "shutdown.exe -l";
        // clang-format on
    }
    // A ten-second countdown with the row's action; the popup appears on the first tick with nine
    // seconds left.
    void dueTickRunsTheChosenAction() {
        ShutdownFixture f;
        f.startTask(true, "", "", "10", fetch<QString>("option").toLatin1().constData());
        f.tick();
        QVERIFY(f.popupForm()->isLoaded());
        QVERIFY(f.popup()->isVisible());
        QCOMPARE(f.text(f.popup(), "Label2"),
                 QStringLiteral("还有0小时0分钟9秒执行预定操作，请保存好应保存的文件，以免工作信息丢失！"));
        f.tick();
        QVERIFY(f.text(f.popup(), "Label2").startsWith(QStringLiteral("还有0小时0分钟8秒")));
        // Ticks 3 to 10 bring the count to zero, and the last one runs the action.
        for (int i = 3; i <= 10; ++i)
            f.tick();

        QCOMPARE(f.fake.commands->calls.size(), size_t(1));
        const FakeCommandRunner::Call& call = f.fake.commands->calls[0];
        // The action runs as a tool with a minimized window.
        QCOMPARE(call.kind, FakeCommandRunner::Call::Tool);
        QCOMPARE(QString::fromStdString(call.commandLine), fetch<QString>("commandLine"));
        QCOMPARE(call.style, WindowStyle::Minimized);
        // Every window is gone at once, without the close refusal, and the application ends.
        QCOMPARE(f.registry.exitRequests, 1);
        QVERIFY(f.fake.messages->shown.isEmpty());
        QCOMPARE(f.registry.loadedCount(), 0);
    }

    // A five-minute countdown ticked once has the popup loaded when the close is tried.
    void closeIsRefusedWhileATaskRuns() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "05", "");
        f.tick();
        QVERIFY(f.popupForm()->isLoaded());
        // The close is refused: the form stays loaded and one information message is shown.
        window->close();
        QVERIFY(f.schedulerForm()->isLoaded());
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, tasksRunning);
        QCOMPARE(f.fake.messages->shown[0].icon, MessageIcon::Information);

        // Cancelling stops the countdown, hides the panel, unloads the popup and resets the task's
        // reminder flag and time-left text.
        f.click(window, "Command5");
        QVERIFY(!f.countdown()->isActive());
        QVERIFY(!f.control(window, "Frame2")->isVisible());
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.task.reminderFlag(), QStringLiteral("1"));
        QCOMPARE(f.task.timeLeftText(), QStringLiteral("0小时0分钟0秒"));
        // The selections stay, ready for another start.
        QCOMPARE(f.control<QComboBox>(window, "Combo2")->currentText(), QStringLiteral("05"));

        // With the task cancelled the close goes through, and the message count stays at one.
        f.click(window, "Command3");
        QVERIFY(!f.schedulerForm()->isLoaded());
        QCOMPARE(f.fake.messages->shown.size(), 1);
    }

    // A direct restart runs at once and leaves the countdown and the application running.
    void directActionKeepsTheTaskRunning() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "1", "", "");
        f.click(window, "Image2");
        QCOMPARE(f.fake.commands->calls.size(), size_t(1));
        QCOMPARE(f.fake.commands->calls[0].commandLine, std::string("shutdown.exe -r"));
        QCOMPARE(f.fake.commands->calls[0].style, WindowStyle::Minimized);
        QVERIFY(f.countdown()->isActive());
        QCOMPARE(f.registry.exitRequests, 0);
    }

    void actionThatCannotStartIsReported() {
        ShutdownFixture f;
        // A runner that cannot start the command makes the direct action report an error titled
        // with its code.
        f.fake.commands->succeed = false;
        ShutdownWindow* window = f.openScheduler();
        f.click(window, "Image1");
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].title, QStringLiteral("错误-404"));
    }

    // A due action whose command cannot start, or fails at once, leaves the program running and says why; the
    // scheduler is ready for another start, and once the command works the action ends the program.
    void aFailedDueActionKeepsTheProgramReady_data() {
        // starts chooses whether the runner can start the command; the watched result then decides
        // the outcome when it does.
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << true
                                 << QStringLiteral(
                                        "关机没有成功：“shutdown.exe -s”返回了错误（退出码 1）。\n\n"
                                        "Access denied");
        QTest::newRow("cannot start") << false << QStringLiteral("您的电脑无法执行该命令");
    }
    // The watched result is a finished run with exit code 1 and output; the report quotes the
    // command and exit code and includes the output without its trailing newline.
    void aFailedDueActionKeepsTheProgramReady() {
        ShutdownFixture f;
        f.fake.commands->succeed = fetch<bool>("starts");
        *f.fake.commands->watchedTool = {true, 1, "Access denied\n"};
        // A two-second countdown, so two ticks bring the due action.
        ShutdownWindow* window = f.startTask(true, "", "", "02");
        f.tick();
        f.tick();
        QCOMPARE(f.fake.commands->calls.size(), size_t(1));
        QCOMPARE(f.registry.exitRequests, 0);
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, fetch<QString>("text"));
        QCOMPARE(f.fake.messages->shown[0].title, QStringLiteral("错误-404"));
        // After the failure the scheduler stays loaded with the countdown stopped, the panel
        // hidden and the start button enabled.
        QVERIFY(f.schedulerForm()->isLoaded());
        QVERIFY(!f.countdown()->isActive());
        QVERIFY(!f.control(window, "Frame2")->isVisible());
        QVERIFY(f.control(window, "Command1")->isEnabled());

        // With a successful result of exit code 0, starting again with the kept selections and
        // ticking twice makes the second call and ends the application.
        f.fake.commands->succeed = true;
        *f.fake.commands->watchedTool = {true, 0, {}};
        f.click(window, "Command1");
        QVERIFY(f.countdown()->isActive());
        f.tick();
        f.tick();
        QCOMPARE(f.fake.commands->calls.size(), size_t(2));
        QCOMPARE(f.registry.exitRequests, 1);
    }

    // The command's answer may come after the tick: the program waits for it without holding up the window,
    // and direct clicks meanwhile start nothing more.
    void theAnswerMayComeLater_data() {
        // exitCode is the watched command's result once it finishes; exitRequests is how many exit
        // requests that result must bring.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("exitRequests");
        QTest::newRow("ends well") << 0 << 1;
        QTest::newRow("fails") << 1 << 0;
    }
    // An empty watched result stands for a command that has not finished; a one-second countdown
    // with restart runs it on the first tick.
    void theAnswerMayComeLater() {
        ShutdownFixture f;
        *f.fake.commands->watchedTool = {}; // still running
        ShutdownWindow* window = f.startTask(true, "", "", "01", "Option4");
        f.tick();
        QCOMPARE(f.registry.exitRequests, 0);
        // While the due command is pending, a direct click adds no second call.
        f.click(window, "Image1");
        QCOMPARE(f.fake.commands->calls.size(), size_t(1));
        QVERIFY(f.timer(window, "Timer2")->isActive()); // the window goes on

        *f.fake.commands->watchedTool = {true, fetch<int>("exitCode"), {}};
        // QTRY_COMPARE lets the event loop run until the finished result is handled; exactly one
        // outcome, an exit request or a message, must follow.
        QTRY_COMPARE(f.registry.exitRequests + int(f.fake.messages->shown.size()), 1);
        QCOMPARE(f.registry.exitRequests, fetch<int>("exitRequests"));
    }

    // A failed direct restart reports the command, the exit code and the output, while the task
    // keeps counting.
    void aFailedDirectActionIsReported() {
        ShutdownFixture f;
        *f.fake.commands->watchedTool = {true, 1, "Access denied\n"};
        ShutdownWindow* window = f.startTask(true, "1", "", "");
        f.click(window, "Image2");
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text,
                 QStringLiteral("重启没有成功：“shutdown.exe -r”返回了错误（退出码 1）。\n\nAccess denied"));
        QVERIFY(f.countdown()->isActive()); // the task counts on
        QCOMPARE(f.registry.exitRequests, 0);
        // A second click runs the command again, so the failure left nothing blocked.
        f.click(window, "Image2"); // ready to try again
        QCOMPARE(f.fake.commands->calls.size(), size_t(2));
    }

    // 58 minutes plus a five-minute postponement gives 63 minutes, shown as 1 hour 3 minutes.
    void postponeFromTheRunPanel() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "58", "");
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时58分钟0秒"));
        f.choose(window, "Combo5", QStringLiteral("5分钟"));
        f.click(window, "Command2");
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("1小时3分钟0秒"));
        QVERIFY(f.countdown()->isActive());
    }

    // After one tick of five minutes, 4:59 remains; four hours more gives 4 hours 4 minutes 59
    // seconds, and the popup is closed at once.
    void postponeFromThePanelClosesThePopupAtOnce() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "05", "");
        f.tick();
        QVERIFY(f.popupForm()->isLoaded());
        f.choose(window, "Combo5", QStringLiteral("四小时"));
        f.click(window, "Command2");
        QVERIFY(!f.popupForm()->isLoaded());
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("4小时4分钟59秒"));
        QCOMPARE(f.task.reminderFlag(), QStringLiteral("1"));
    }

    // Postponing with nothing chosen in Combo5 shows a message with no icon and leaves the count
    // untouched.
    void postponeWithoutAnAmount() {
        ShutdownFixture f;
        ShutdownWindow* window = f.startTask(true, "", "05", "");
        f.click(window, "Command2");
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, QStringLiteral("您还没有选择要推迟的时间！"));
        QCOMPARE(f.fake.messages->shown[0].title, QStringLiteral("青禾工具箱"));
        QCOMPARE(f.fake.messages->shown[0].icon, MessageIcon::None);
        // The label still shows the list's zero-padded 05 because no tick has reformatted it yet.
        QCOMPARE(f.text(window, "Label6"), QStringLiteral("0小时05分钟0秒"));
    }
};

// The widget tests need a full application object, so the GUI test main is used.
QTEST_MAIN(TestShutdownWindow)
#include "tst_shutdown_window.moc"
