/*
 * Checks runAfterFirstPaint. The work it is given waits until the window has been shown and drawn,
 * then runs once, and later repaints do not run it again. It still runs after a delay when the
 * window never paints, and it never runs once the window is gone. Each test records runs through
 * captured locals and lets the event loop turn with QTest waits, because nothing is called
 * directly.
 */
#include "app/AfterFirstPaint.h"

#include <QTest>
#include <QWidget>

namespace {
class CountedPaints : public QWidget {
public:
    // Counts paint events, so the work can record how many paints came before it.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
} // namespace

// Start-up work deferred until the main window has been drawn.
class AfterFirstPaintTest : public QObject {
    Q_OBJECT
private slots:
    void runsOnceAfterTheFirstPaint() {
        CountedPaints window;
        window.resize(200, 100);
        QStringList order;
        int paintsBeforeWork = 0;
        runAfterFirstPaint(&window, [&] {
            order << QStringLiteral("work");
            // Reading the count inside the work shows which paint it followed.
            paintsBeforeWork = window.paints;
        });
        QTest::qWait(50);
        // Fifty milliseconds with the window never shown must not be enough for the work to run.
        QVERIFY(order.isEmpty()); // nothing before the window is shown and drawn
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(order, QStringList{QStringLiteral("work")});
        window.update();
        window.repaint();
        QTest::qWait(50);
        QCOMPARE(order.size(), 1);
        // A value of 1 shows the work followed exactly the first paint, ahead of the update and
        // repaint asked for above.
        QCOMPARE(paintsBeforeWork, 1);
    }

    void runsAnywayWhenTheWindowNeverPaints() {
        QWidget window;
        int runs = 0;
        runAfterFirstPaint(&window, [&] { ++runs; });
        QTest::qWait(500);
        QCOMPARE(runs, 0);
        // The window is never shown, so it never paints. The work must still arrive, after the 500
        // ms already waited and within 3 s more. The later wait then proves it ran only once.
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3000);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    void nothingRunsWhenTheWindowGoesFirst() {
        int runs = 0;
        {
            QWidget window;
            runAfterFirstPaint(&window, [&] { ++runs; });
        }
        QTest::qWait(2500);
        // The window was destroyed at the end of the block, so the work must not run even after
        // the 2.5 s wait.
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(AfterFirstPaintTest)
#include "tst_after_first_paint.moc"
