/*
 * Tests the form registry with CounterForm, a form whose CounterState counts loads and unloads and
 * whose flags make the window refuse to close or fail to load. Each test builds a Fixture: two
 * such forms, 甲 and 乙, in a RecordingFormRegistry with fake services, so quit and exit requests
 * are only counted. settle() delivers deferred deletions and then other pending events, so
 * destroyed windows and queued quit checks take effect before a test asserts. The state belongs to
 * the form, not the window, which is how counts carry over an unload and reload.
 */
#include "forms/Form.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/RecordingFormRegistry.h"
#include "tests/fakes/WindowControls.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Held by the form, so these counters outlive every window that is made and destroyed.
struct CounterState {
    int loads = 0;
    int unloads = 0;
    bool refuseClose = false;
    bool failLoad = false;
};

// Declared ahead because the CounterForm alias names the window, while the window's constructor
// takes a CounterForm.
class CounterWindow;
using CounterForm = FormOf<CounterWindow, CounterState>;

class CounterWindow : public FormWindow {
public:
    explicit CounterWindow(CounterForm& form) : FormWindow(form), form_(form) {}
    // A failed load returns before counting, so loads stays 0.
    bool loadHandler() override {
        if (form_.state.failLoad)
            return false;
        ++form_.state.loads;
        return true;
    }

protected:
    // Returning false vetoes the unload; the tests reach this both through unload() and through
    // the window's close().
    bool queryUnload() override { return !form_.state.refuseClose; }
    void unloadHandler() override { ++form_.state.unloads; }

private:
    CounterForm& form_;
};
} // namespace

class TestFormRegistry : public QObject {
    Q_OBJECT

    struct Fixture {
        FakeServices fakes;
        RecordingFormRegistry registry;
        CounterForm* a;
        CounterForm* b;
        Fixture() {
            // The registry owns the forms once they are added; a and b are looked up again by name
            // as typed pointers.
            registry.add(std::make_unique<CounterForm>(QStringLiteral("甲"), fakes.services, registry));
            registry.add(std::make_unique<CounterForm>(QStringLiteral("乙"), fakes.services, registry));
            a = registry.get<CounterForm>(QStringLiteral("甲"));
            b = registry.get<CounterForm>(QStringLiteral("乙"));
        }
        void settle() {
            // processEvents on its own does not run deferred deletes at this level, so they are
            // sent explicitly first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    };

private slots:
    void showLoadsOnceAndNamesTheWindow() {
        Fixture f;
        QVERIFY(f.registry.showModeless(QStringLiteral("甲")));
        // A second show of a loaded form does not load it again, so loads stays 1.
        QVERIFY(f.registry.showModeless(QStringLiteral("甲")));
        QCOMPARE(f.a->state.loads, 1);
        QCOMPARE(f.a->window()->objectName(), QStringLiteral("甲"));
        QVERIFY(f.a->window()->isVisible());
        // An unknown name is refused rather than creating a window.
        QVERIFY(!f.registry.showModeless(QStringLiteral("没有这个窗口")));
    }

    void windowVariablesSurviveAnUnload() {
        Fixture f;
        f.a->showModeless();
        QVERIFY(f.a->unload());
        QVERIFY(!f.a->isLoaded());
        QCOMPARE(f.a->state.unloads, 1);
        f.a->showModeless();
        // Unloading destroyed the window but not the form, so the next show builds a new window
        // and loads becomes 2.
        QCOMPARE(f.a->state.loads, 2); // a fresh window, the same variables
    }

    void aRefusedCloseKeepsTheWindow() {
        Fixture f;
        f.a->showModeless();
        f.a->state.refuseClose = true;
        QVERIFY(!f.a->unload());
        QVERIFY(f.a->isLoaded());
        // The same veto makes a close request return false.
        QVERIFY(!f.a->window()->close()); // the close box too
        QCOMPARE(f.a->state.unloads, 0);
    }

    void hiddenFormsKeepTheProgramRunning() {
        Fixture f;
        f.a->showModeless();
        // Hiding loads the form without showing it, and a loaded hidden form still keeps the
        // program alive: the quit request comes only after 乙 unloads too.
        f.b->hide();
        QVERIFY(f.b->isLoaded());
        QVERIFY(!f.b->window()->isVisible());
        f.a->unload();
        f.settle();
        QCOMPARE(f.registry.quitRequests, 0);
        f.b->unload();
        f.settle();
        QCOMPARE(f.registry.quitRequests, 1);
    }

    void closingOneWindowWhileShowingAnotherDoesNotEndTheProgram() {
        Fixture f;
        f.a->showModeless();
        f.a->unload();
        // The quit check waits for the event loop, so a form shown before settle() cancels it.
        f.b->showModeless(); // in the same handler, before the event loop runs again
        f.settle();
        QCOMPARE(f.registry.quitRequests, 0);
    }

    void aFailingLoadHandlerIsAFailure() {
        Fixture f;
        f.a->state.failLoad = true;
        QVERIFY(!f.a->showModeless());
        QVERIFY(!f.a->isLoaded());
        // Settled so that anything the failed load left pending is handled inside this test.
        f.settle();
    }

    void endApplicationSkipsCloseHandlers() {
        Fixture f;
        f.a->showModeless();
        f.b->showModeless();
        f.a->state.refuseClose = true;
        // endApplication unloads every form without asking or notifying them, even 甲, which would
        // refuse; it asks for an exit, not a quit.
        f.registry.endApplication();
        QVERIFY(!f.a->isLoaded());
        QVERIFY(!f.b->isLoaded());
        QCOMPARE(f.a->state.unloads + f.b->state.unloads, 0);
        QCOMPARE(f.registry.exitRequests, 1);
        f.settle();
        QCOMPARE(f.registry.quitRequests, 0);
    }

    // What the window's edge cuts off can be neither seen nor reached, by Tab or by assistive tools; it comes
    // back when the window grows over it. A control the window hid itself stays hidden.
    void controlsBeyondTheEdgeAreHiddenUntilTheWindowGrowsOverThem() {
        Fixture f;
        QVERIFY(f.a->showModeless());
        QWidget* window = f.a->window();
        // With buttons 20 pixels high, a window 100 tall cuts off the one at 150, and one 200 tall
        // covers it (150 + 20 = 170).
        auto addButton = [window](int top) {
            auto* button = new QPushButton(window);
            button->setGeometry(10, top, 60, 20);
            button->show();
            return button;
        };
        QPushButton* inside = addButton(10);
        QPushButton* below = addButton(150);
        QPushButton* keptHidden = addButton(150);
        keptHidden->hide();
        window->resize(200, 100);
        QTRY_VERIFY(!below->isVisible());
        QVERIFY(inside->isVisible());
        window->resize(200, 200);
        QTRY_VERIFY(below->isVisible());
        QVERIFY(keptHidden->isHidden());
        window->resize(200, 100);
        QTRY_VERIFY(!below->isVisible());
        f.settle();
    }

    // A timer of the window takes the window away while the window's own message box is open.
    void aMessageBoxOutlivesTheUnloadOfItsWindow_data() {
        QTest::addColumn<bool>("endApplication");
        QTest::newRow("the window unloads its form") << false;
        QTest::newRow("the application ends") << true;
    }
    void aMessageBoxOutlivesTheUnloadOfItsWindow() {
        QFETCH(bool, endApplication);
        Fixture f;
        f.a->showModeless();
        QPointer<FormWindow> window = f.a->window();
        // Parented to the window, so it dies with it; it fires once the message box's own event
        // loop runs.
        auto* windowTimer = new QTimer(window);
        windowTimer->setSingleShot(true);
        connect(windowTimer, &QTimer::timeout, [&] {
            if (endApplication)
                f.registry.endApplication();
            else
                f.a->unload();
        });
        windowTimer->start(0);

        bool boxWasOpenAfterTheUnload = false;
        // Polls every 10 ms and accepts the box only once the form has unloaded, so the flag
        // proves the box stayed open past the unload.
        QTimer userClicksOk;
        connect(&userClicksOk, &QTimer::timeout, [&] {
            if (f.a->isLoaded())
                return;
            if (QMessageBox* box = shownMessageBox()) {
                boxWasOpenAfterTheUnload = true;
                box->accept();
            }
        });
        userClicksOk.start(10);
        // Blocks in the box's event loop; both timers fire inside it.
        makeQtUiServices().messages->show(window, QStringLiteral("消息"), QString(), MessageIcon::None);
        userClicksOk.stop();

        QVERIFY(boxWasOpenAfterTheUnload);
        QVERIFY(window); // the handler that showed the box goes on with its own window
        QVERIFY(!f.a->isLoaded());
        f.settle();
        QVERIFY(!window);
        QVERIFY(f.a->showModeless()); // and the form loads again as usual
    }
};

// QTEST_MAIN makes a QApplication, which the widgets and message box need.
QTEST_MAIN(TestFormRegistry)
#include "tst_form_registry.moc"
