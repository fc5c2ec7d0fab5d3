#pragma once

#include "app/FormFactories.h"
#include "app/MainWindow.h"
#include "app/forms/FormRegistry.h"
#include "tests/fakes/FakeServices.h"

#include <QCoreApplication>

// The whole program on fake services: every form registered, ending recorded instead of quitting.
struct AppHarness {
    explicit AppHarness(bool copyInstalledData = true) : fakes(copyInstalledData) {
        forms.quitWhenEmpty = [this] { ++quitRequests; };
        forms.exitNow = [this] { ++exitRequests; };
        registerAllForms(fakes.services, forms);
    }
    ~AppHarness() {
        for (const char* name : {"Form1"})
            if (Form* form = forms.find(QString::fromLatin1(name)))
                form->discard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainForm& mainForm() { return *forms.get<MainForm>(QStringLiteral("Form1")); }
    MainWindow* showMain() {
        mainForm().showModeless();
        return mainForm().widget();
    }
    // Lets deferred deletions and queued checks run.
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    FakeServices fakes;
    FormRegistry forms;
    int quitRequests = 0;
    int exitRequests = 0;
};
