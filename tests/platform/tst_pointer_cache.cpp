/*
 * Checks when PointerCache says the server must be asked for the pointer again, and which position
 * it holds between asks. The table test learns a position at 50000 ms and then calls needsQuery at
 * an offset from that time, with or without motion seen. The second test shows that a later learn
 * replaces both the position and the time that the period counts from.
 */
#include "platform/linux/PointerCache.h"

#include <QTest>

// When the X backend asks the server for the pointer, and what it answers in between.
class PointerCacheTest : public QObject {
    Q_OBJECT
private slots:
    void asksOnlyWhenThePointerMayHaveMoved_data() {
        QTest::addColumn<bool>("motionEvents");
        QTest::addColumn<bool>("learnt");
        QTest::addColumn<qint64>("msSinceLearnt");
        QTest::addColumn<bool>("motionSeen");
        QTest::addColumn<bool>("asks");
        // clang-format off
        QTest::newRow("nothing known yet")              << true  << false << qint64(0)   << false << true;
        QTest::newRow("still, just learnt")             << true  << true  << qint64(0)   << false << false;
        QTest::newRow("still, within the period")       << true  << true  << qint64(99)  << false << false;
        // With a period of 100, the 99 ms row is still trusted and the 100 ms row asks, so
        // reaching the period exactly is enough to ask again.
        QTest::newRow("still, period over (a warp?)")   << true  << true  << qint64(100) << false << true;
        QTest::newRow("a device moved it")              << true  << true  << qint64(10)  << true  << true;
        // A time earlier than the learnt one is not trusted as "recent": an elapsed time of -5
        // asks.
        QTest::newRow("the clock went back")            << true  << true  << qint64(-5)  << false << true;
        QTest::newRow("no motion events: always asks")  << false << true  << qint64(0)   << false << true;
        // clang-format on
    }
    void asksOnlyWhenThePointerMayHaveMoved() {
        QFETCH(bool, motionEvents);
        QFETCH(bool, learnt);
        QFETCH(qint64, msSinceLearnt);
        QFETCH(bool, motionSeen);
        QFETCH(bool, asks);
        // The second argument is the trust period in milliseconds, as the 99 and 100 ms rows show.
        PointerCache pointer(motionEvents, 100);
        const int64_t learntAt = 50'000;
        if (learnt)
            pointer.learn(12, 34, learntAt);
        QCOMPARE(pointer.needsQuery(learntAt + msSinceLearnt, motionSeen), asks);
    }

    void answersTheLastPositionLearnt() {
        PointerCache pointer(true, 100);
        pointer.learn(12, 34, 1000); // a query
        pointer.learn(56, 78, 1050); // a cursor image read for a capture
        QCOMPARE(pointer.x(), 56);
        QCOMPARE(pointer.y(), 78);
        // 1149 is 99 ms after the second learn but 149 ms after the first, so no ask here shows
        // that the period restarts at each learn.
        QVERIFY(!pointer.needsQuery(1149, false)); // trusted from the later answer on
        pointer.setMotionEvents(false);
        // Without motion events even zero elapsed time asks, so the cached position is never
        // trusted.
        QVERIFY(pointer.needsQuery(1050, false));
    }
};

QTEST_GUILESS_MAIN(PointerCacheTest)
#include "tst_pointer_cache.moc"
