/*
 * Each row gives the scroll value before and the focused control's top and bottom, and expects the
 * value that shows it. The rows match a margin of 120 twips: far below, 9615 - 5280 + 120 = 4455,
 * and above the top, 1500 - 120 = 1380. A control already in view keeps its value, and the result
 * stays within 0 and the maximum.
 */
#include "app/ScrollIntoView.h"

#include "tests/fakes/Fetch.h"

#include <QTest>

// A scrolling page of 5280 twips showing its inner frame from the value on; the controls focused on it.
class TestScrollIntoView : public QObject {
    Q_OBJECT
private slots:
    void showsTheFocusedControl_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("shown");
        // clang-format off
        QTest::newRow("in view stays") << 0 << 600 << 1215 << 5400 << 0;
        QTest::newRow("in view, scrolled") << 2000 << 2100 << 2700 << 5400 << 2000;
        QTest::newRow("just below the bottom") << 0 << 5000 << 5400 << 5400 << 240;
        QTest::newRow("far below") << 0 << 9000 << 9615 << 5400 << 4455;
        QTest::newRow("above the top") << 3000 << 1500 << 2115 << 5400 << 1380;
        QTest::newRow("at the very top") << 3000 << 60 << 675 << 5400 << 0;
        QTest::newRow("past what the bar reaches") << 0 << 10500 << 10800 << 5400 << 5400;
        // A control taller than the page aligns its top: 6000 - 120 = 5880, not its bottom.
        QTest::newRow("taller than the page shows its top") << 0 << 6000 << 12000 << 9000 << 5880;
        // A maximum of 0 pins every result to 0.
        QTest::newRow("a page that does not scroll") << 0 << 6000 << 6600 << 0 << 0;
        // clang-format on
    }
    void showsTheFocusedControl() {
        QCOMPARE(scrollValueShowing(fetch<int>("value"), 5280, fetch<int>("top"), fetch<int>("bottom"),
                                    fetch<int>("maximum")),
                 fetch<int>("shown"));
    }
};

QTEST_GUILESS_MAIN(TestScrollIntoView)
#include "tst_scroll_into_view.moc"
