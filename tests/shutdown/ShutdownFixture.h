#pragma once

#include "shutdown/ReminderPopup.h"
#include "shutdown/ShutdownForms.h"
#include "shutdown/ShutdownTask.h"
#include "shutdown/ShutdownWindow.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/RecordingFormRegistry.h"
#include "tests/fakes/WindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

// The scheduler and its popup drawn on one task, in a registry of their own, with fake services; ending the
// application is counted instead of done, and no fake command starts anything.
struct ShutdownFixture {
    FakeServices fake;
    ShutdownTask task{fake.services};
    RecordingFormRegistry registry; // after the task: the windows go first

    ShutdownFixture() {
        registry.add(makeShutdownForm(fake.services, registry, task));
        registry.add(makeReminderPopupForm(fake.services, registry, task));
    }

    ShutdownForm* schedulerForm() const { return registry.get<ShutdownForm>(QStringLiteral("关机")); }
    ReminderForm* popupForm() const { return registry.get<ReminderForm>(QStringLiteral("消息")); }
    ShutdownWindow* scheduler() const { return schedulerForm()->widget(); }
    ReminderPopup* popup() const { return popupForm()->widget(); }

    ShutdownWindow* openScheduler() {
        registry.showModeless(QStringLiteral("关机"));
        return scheduler();
    }

    template <class T = QWidget> T* control(QWidget* window, const QString& name) const {
        return controlOf<T>(window, name);
    }
    QString text(QWidget* window, const char* label) const {
        return control<QLabel>(window, QString::fromLatin1(label))->text();
    }
    void choose(QWidget* window, const char* list, const QString& item) const {
        auto* combo = control<QComboBox>(window, QString::fromLatin1(list));
        combo->setCurrentIndex(combo->findText(item));
    }
    // Buttons are clicked like the keyboard does; pictures and labels get a mouse click.
    void click(QWidget* window, const char* name) const {
        QWidget* target = control(window, QString::fromLatin1(name));
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->click();
        else
            QTest::mouseClick(target, Qt::LeftButton);
    }

    // Expands the window, picks the action, the mode and the lists, and clicks "执行".
    ShutdownWindow* startTask(bool countdown, const QString& hours, const QString& minutes,
                              const QString& seconds, const char* action = "Option3") {
        ShutdownWindow* window = openScheduler();
        click(window, "Command4");
        click(window, action);
        click(window, countdown ? "Option1" : "Option2");
        choose(window, "Combo1", hours);
        choose(window, "Combo2", minutes);
        choose(window, "Combo3", seconds);
        click(window, "Command1");
        return window;
    }

    // One tick of the task's countdown, one real second later.
    void tick(int seconds = 1) {
        fake.clock->advanceSeconds(seconds);
        task.tick();
    }

    QTimer* timer(QWidget* window, const char* name) const {
        return control<QTimer>(window, QString::fromLatin1(name));
    }
    // Timer1, the countdown, is the task's.
    QTimer* countdown() const {
        auto* timer = task.findChild<QTimer*>(QStringLiteral("Timer1"));
        if (!timer)
            qFatal("the task has no Timer1");
        return timer;
    }
};
