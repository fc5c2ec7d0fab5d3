// The watch over the player's program, tick by tick: it waits for the player to be ready, then pings it one
// ping at a time, and ends a player that is not ready in time or leaves a ping unanswered too long.
#include "webwindows/MusicPlayerWatchdog.h"

#include <QTest>

namespace {
// Events, one a character: r the player says it is ready, t a tick, a the player answers the last ping,
// o it answers the ping before (a late answer). What each tick did, one a character: . wait, p ping, E end.
QString run(const QString& events) {
    MusicPlayerWatchdog watchdog;
    QString steps;
    for (const QChar event : events) {
        if (event == u'r') {
            watchdog.ready();
        } else if (event == u'a') {
            watchdog.answered(watchdog.pingNumber());
        } else if (event == u'o') {
            watchdog.answered(watchdog.pingNumber() - 1);
        } else {
            const MusicPlayerWatchdog::Step step = watchdog.tick();
            steps += step == MusicPlayerWatchdog::Step::Wait   ? u'.'
                     : step == MusicPlayerWatchdog::Step::Ping ? u'p'
                                                               : u'E';
        }
    }
    return steps;
}
} // namespace

class TestMusicPlayerWatchdog : public QObject {
    Q_OBJECT

private slots:
    void steps_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("steps");
        const QString startWait(MusicPlayerWatchdog::startTicks - 1, u't');
        const QString answerWait(MusicPlayerWatchdog::answerTicks - 1, u't');
        QTest::newRow("answered at once: a ping a tick") << "rtatatata"
                                                         << "pppp";
        QTest::newRow("never ready") << startWait + "t"
                                     << QString(MusicPlayerWatchdog::startTicks - 1, u'.') + "E";
        QTest::newRow("ready at the last moment")
            << startWait + "rt" << QString(MusicPlayerWatchdog::startTicks - 1, u'.') + "p";
        QTest::newRow("a ping left unanswered")
            << "rt" + answerWait + "t"
            << "p" + QString(MusicPlayerWatchdog::answerTicks - 1, u'.') + "E";
        QTest::newRow("answered just in time")
            << "rt" + answerWait + "at"
            << "p" + QString(MusicPlayerWatchdog::answerTicks - 1, u'.') + "p";
        QTest::newRow("a slow answer waits, no second ping") << "rtttat"
                                                             << "p..p";
        QTest::newRow("a late answer to the ping before counts for nothing")
            << "rtat" + answerWait + "ot"
            << "pp" + QString(MusicPlayerWatchdog::answerTicks - 1, u'.') + "E";
        QTest::newRow("ready twice restarts nothing") << "rtrat"
                                                      << "pp";
    }
    void steps() {
        QFETCH(QString, events);
        QFETCH(QString, steps);
        QCOMPARE(run(events), steps);
    }

    // Each ping has a number of its own, the one it is answered with.
    void pingNumbersGrow() {
        MusicPlayerWatchdog watchdog;
        watchdog.ready();
        QCOMPARE(watchdog.tick(), MusicPlayerWatchdog::Step::Ping);
        const int first = watchdog.pingNumber();
        watchdog.answered(first);
        QCOMPARE(watchdog.tick(), MusicPlayerWatchdog::Step::Ping);
        QVERIFY(watchdog.pingNumber() > first);
    }
};

QTEST_APPLESS_MAIN(TestMusicPlayerWatchdog)
#include "tst_music_player_watchdog.moc"
