// Lines taken out of bytes that arrive in pieces: a line end anywhere in a piece, a line over many pieces,
// and what waits after the last complete line.
#include "platform/ui/LineBuffer.h"

#include <QTest>

class TestLineBuffer : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        // pending is the number of bytes still held after the last line end, once all pieces are
        // in.
        QTest::addColumn<qsizetype>("pending");
        QTest::newRow("nothing") << QList<QByteArray>{} << QList<QByteArray>{} << qsizetype(0);
        QTest::newRow("two lines in one piece")
            << QList<QByteArray>{"one\ntwo\n"} << QList<QByteArray>{"one", "two"} << qsizetype(0);
        QTest::newRow("a line over three pieces")
            << QList<QByteArray>{"o", "n", "e\n"} << QList<QByteArray>{"one"} << qsizetype(0);
        // Each line comes out as its end arrives, and thr, three bytes, waits for its line end.
        QTest::newRow("the end of one line and the start of the next")
            << QList<QByteArray>{"on", "e\ntw", "o\nthr"} << QList<QByteArray>{"one", "two"} << qsizetype(3);
        // Only the line feed ends a line; a carriage return stays at the end of the line.
        QTest::newRow("a CR stays for the reader")
            << QList<QByteArray>{"one\r", "\ntwo\r\n"} << QList<QByteArray>{"one\r", "two\r"} << qsizetype(0);
        // Empty lines are returned as empty arrays, not skipped.
        QTest::newRow("empty lines") << QList<QByteArray>{"\n\n", "\n"} << QList<QByteArray>{"", "", ""}
                                     << qsizetype(0);
        // No line feed ever arrives, so all six bytes of no and end stay pending.
        QTest::newRow("no line end yet")
            << QList<QByteArray>{"no ", "end"} << QList<QByteArray>{} << qsizetype(6);
    }
    // Lines are taken after every piece, as they arrive.
    void lines() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(qsizetype, pending);
        LineBuffer buffer;
        QList<QByteArray> taken;
        for (const QByteArray& piece : pieces) {
            buffer.append(piece);
            // takeLine gives no value once no complete line remains, which ends the loop for this
            // piece.
            while (const std::optional<QByteArray> line = buffer.takeLine())
                taken << *line;
        }
        QCOMPARE(taken, lines);
        QCOMPARE(buffer.pending(), pending);
    }

    void clearedItHoldsNothing() {
        LineBuffer buffer;
        buffer.append("one\ntw");
        QCOMPARE(buffer.takeLine(), std::optional<QByteArray>("one"));
        // clear drops the pending tw, so the o that follows makes a line on its own.
        buffer.clear();
        QCOMPARE(buffer.pending(), 0);
        buffer.append("o\n");
        QCOMPARE(buffer.takeLine(), std::optional<QByteArray>("o"));
    }
};

QTEST_APPLESS_MAIN(TestLineBuffer)
#include "tst_line_buffer.moc"
