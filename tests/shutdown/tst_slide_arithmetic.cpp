/*
 * Tests the twips arithmetic that places the reminder popup and slides it in and out, with no
 * windows involved. The screen and work area are given in pixels and converted at 15 twips per
 * pixel, as the 1280 by 1024 screen of 19200 by 15360 twips shows. slideScreen turns them into a
 * SlideScreen with its height and taskbar strip, and popupLoadRect, slideInStep, slideOutStep and
 * popupRestRect then work on a twips rectangle. AskedPlaces is tested separately: it decides
 * whether a position reported by the window system matches one the code asked for.
 */
#include "shutdown/SlideArithmetic.h"

#include "tests/fakes/Fetch.h"

#include <QTest>

namespace {
const QRect screen(0, 0, 1280, 1024); // pixels: 19200 x 15360 twips
constexpr int popupWidth = 5175;
constexpr int popupHeight = 3135;
} // namespace

class TestSlideArithmetic : public QObject {
    Q_OBJECT
private slots:
    // Only a strip at the bottom counts as taskbar height; a strip on any other side gives zero.
    void taskbar_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("taskbar");
        // A 40-pixel strip at the bottom is 40 × 15 = 600 twips.
        QTest::newRow("bottom, 40 px") << QRect(0, 0, 1280, 984) << 600;
        QTest::newRow("left") << QRect(60, 0, 1220, 1024) << 0;
        QTest::newRow("top") << QRect(0, 30, 1280, 994) << 0;
        QTest::newRow("right") << QRect(0, 0, 1220, 1024) << 0;
        QTest::newRow("none") << screen << 0;
    }
    void taskbar() {
        QFETCH(QRect, workArea);
        QCOMPARE(int(taskbarHeight(screen, workArea)), fetch<int>("taskbar"));
    }

    // A second screen to the right of the first: the strip is measured on that screen.
    void taskbarOnAnOffsetScreen() {
        // 1080 - 1032 = 48 pixels, which is 720 twips, measured on the screen's own origin.
        QCOMPARE(int(taskbarHeight(QRect(1280, 0, 1920, 1080), QRect(1280, 0, 1920, 1032))), 720);
    }

    void loadPlaceIsBelowTheScreen() {
        const SlideScreen s = slideScreen(screen, QRect(0, 0, 1280, 984));
        const QRect place = popupLoadRect(s, popupWidth, popupHeight);
        QCOMPARE(place.left(), 19200 - 5175);
        // The load place starts one popup height below the visible height above the taskbar: 15360
        // - 600 + 3135 = 17895.
        QCOMPARE(place.top(), 3135 + 15360 - 600);
        QCOMPARE(place.width(), 5125); // its right edge ends 50 twips short of the screen's
        QCOMPARE(place.height(), 3135);
        QVERIFY(place.top() >= s.height); // entirely out of sight
    }

    void slideInRests50TwipsAboveTheTaskbar_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("restTop");
        QTest::addColumn<int>("steps");
        // From 17895 up by 100 until top <= 15360 - 3135 = 12225: 57 steps, then the snap.
        QTest::newRow("bottom") << QRect(0, 0, 1280, 984) << 15360 - 3135 - 600 - 50 << 57;
        // From 18495: 63 steps.
        QTest::newRow("left") << QRect(60, 0, 1220, 1024) << 15360 - 3135 - 50 << 63;
        QTest::newRow("top") << QRect(0, 30, 1280, 994) << 15360 - 3135 - 50 << 63;
    }
    // steps counts every call of slideInStep, including the final one that returns true; each
    // earlier call must raise the top by exactly 100.
    void slideInRests50TwipsAboveTheTaskbar() {
        const SlideScreen s = slideScreen(screen, fetch<QRect>("workArea"));
        QRect place = popupLoadRect(s, popupWidth, popupHeight);
        const int start = place.top();
        int steps = 1;
        while (!slideInStep(s, place)) {
            QCOMPARE(place.top(), start - 100 * steps);
            ++steps;
        }
        QCOMPARE(steps, fetch<int>("steps"));
        QCOMPARE(place.top(), fetch<int>("restTop"));
        // bottom() + 1 is the popup's lower edge; with the 50-twip gap and the taskbar it reaches
        // the screen height, 11575 + 3135 + 50 + 600 = 15360.
        QCOMPARE(place.bottom() + 1 + 50 + s.taskbar, s.height);
        // Where nothing slides, the popup stands at once where the slide would end.
        QCOMPARE(popupRestRect(s, popupWidth, popupHeight), place);
    }

    void slideOutLeavesTheScreen() {
        const SlideScreen s = slideScreen(screen, QRect(0, 0, 1280, 984));
        // The popup starts at its resting place for a bottom taskbar.
        QRect place(14025, 11625, 5125, 3135);
        int steps = 1;
        while (!slideOutStep(s, place))
            ++steps;
        // Each call, the final one included, lowers the top by 60; the last two checks show the
        // slide stopped at the first step that left the screen.
        QCOMPARE(place.top(), 11625 + 60 * steps);
        QVERIFY(place.top() >= 15360);
        QVERIFY(place.top() - 60 < 15360);
    }

    void askedPlaces_data() {
        // asked is the sequence of places requested during a slide; reported is what the window
        // system says the popup's position is.
        QTest::addColumn<QList<QPoint>>("asked");
        QTest::addColumn<QPoint>("reported");
        QTest::addColumn<bool>("holds");
        const QList<QPoint> slide = {{935, 1193}, {935, 1186}, {935, 1180}};
        QTest::newRow("the last place asked") << slide << QPoint(935, 1180) << true;
        QTest::newRow("an earlier one: the report lags") << slide << QPoint(935, 1193) << true;
        // One pixel off on each axis still counts as a match; two pixels off on one axis, as in a
        // later row, does not.
        QTest::newRow("a pixel off: a scaled screen rounds") << slide << QPoint(936, 1179) << true;
        QTest::newRow("centred (sway)") << slide << QPoint(467, 406) << false;
        QTest::newRow("kept inside the screen (KWin)") << slide << QPoint(935, 815) << false;
        QTest::newRow("two pixels off") << slide << QPoint(935, 1178) << false;
        QTest::newRow("nothing asked") << QList<QPoint>() << QPoint(0, 0) << false;
    }
    // Every asked place is kept, so a report matching an earlier place still holds, and an empty
    // list matches nothing.
    void askedPlaces() {
        AskedPlaces places;
        for (QPoint place : fetch<QList<QPoint>>("asked"))
            places.add(place);
        QCOMPARE(places.holds(fetch<QPoint>("reported")), fetch<bool>("holds"));
    }
};

// Only arithmetic is tested here, so a GUI-less test main suffices.
QTEST_GUILESS_MAIN(TestSlideArithmetic)
#include "tst_slide_arithmetic.moc"
