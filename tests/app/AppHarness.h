#pragma once

#include "app/MainWindow.h"
#include "app/ToolWindowTable.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/RecordingFormRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

// The whole program on fake services: every form registered, ending recorded instead of quitting.
struct AppHarness {
    explicit AppHarness(bool copyInstalledData = true) : fakes(copyInstalledData) {
        registerAllForms(fakes.services, models, forms);
    }
    ~AppHarness() {
        for (const char* name : {"Form1"})
            if (Form* form = forms.find(QString::fromLatin1(name)))
                form->discard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainForm& mainForm() { return *forms.get<MainForm>(QStringLiteral("Form1")); }
    // Shown as a user sees it: drawn, with the pages it builds after its first drawing.
    MainWindow* showMain() {
        mainForm().showModeless();
        MainWindow* window = mainForm().widget();
        (void)QTest::qWaitForWindowExposed(window);
        QDeadlineTimer deadline(5000);
        while (!window->findChild<QWidget*>(QStringLiteral("Frame7")) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return window;
    }
    // Lets deferred deletions and queued checks run.
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    FakeServices fakes;
    ProgramModels models{fakes.services};
    RecordingFormRegistry forms; // after the models: the windows go first
};
