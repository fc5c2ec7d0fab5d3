// The watch over the player's program, tick by tick: it waits for the player to be ready, then pings it on
// every tick, and ends a player that is not ready in time or leaves its oldest unanswered ping unanswered too
// long; any answer at or above that ping counts.
#include "webwindows/MusicPlayerWatchdog.h"

#include <QTest>

namespace {
// Events, one a character: r the player says it is ready, t a tick, a the player answers the last ping,
// o it answers the ping before (a late answer), n one not sent yet, 1-9 that ping. What each tick did, one a
// character: . wait, p ping, E end.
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
        } else if (event == u'n') {
            watchdog.answered(watchdog.pingNumber() + 1);
        } else if (event.isDigit()) {
            watchdog.answered(event.digitValue());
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
        const QString pings(MusicPlayerWatchdog::answerTicks, u'p');
        QTest::newRow("a ping left unanswered") << "rt" + answerWait + "t" << pings + "E";
        QTest::newRow("the last ping answered just in time") << "rt" + answerWait + "at" << pings + "p";
        QTest::newRow("the first ping answered just in time")
            << "rt" + answerWait + "1tt" << pings + "pE"; // the second ping is the oldest now
        QTest::newRow("a slow answer: a ping on every tick meanwhile") << "rtttat"
                                                                       << "pppp";
        QTest::newRow("an answer lost on the way: the next one counts") << "rtt2" + answerWait + "tt"
                                                                        << "pp" + pings + "E";
        QTest::newRow("a late answer to the ping before the last counts") << "rtat" + answerWait + "ot"
                                                                          << "pp" + pings;
        QTest::newRow("an answer to a ping answered before counts for nothing")
            << "rtat" + answerWait + "1t"
            << "pp" + QString(MusicPlayerWatchdog::answerTicks - 1, u'p') + "E";
        QTest::newRow("an answer to a ping not sent yet answers those sent only")
            << "rtn" + answerWait + "tt" << pings + "pE";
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
