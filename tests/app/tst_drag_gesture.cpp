/*
 * Checks DragGesture, which decides after a press whether a pointer move should start the window
 * system's move of the main window. Each test calls press and then startsSystemMove once per move.
 * The gesture must say yes at most once per press, on a left-button move whose offset from the
 * press reaches the drag distance. It must say no after a release, for another button, or once a
 * second button has joined.
 */
#include "app/DragGesture.h"

#include "tests/fakes/Fetch.h"

#include <QTest>

namespace {
constexpr int dragDistance = 10;
const QPoint pressedAt(400, 300);

// One pointer move: its offset from the press point and the buttons held during it.
struct Move {
    QPoint by;
    Qt::MouseButtons buttons;
};
} // namespace
// Lets a list of moves be used in a QTest data column.
Q_DECLARE_METATYPE(QList<Move>)

// The window system's move of the main window starts only while the left button drags it, never after a
// tap, once per press.
class TestDragGesture : public QObject {
    Q_OBJECT
private slots:
    void startsOnlyPastTheDragDistance_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<Move>>("moves");
        QTest::addColumn<int>("startsAt"); // the move that starts it, -1 for none
        const Qt::MouseButtons left = Qt::LeftButton, none = Qt::NoButton;
        // clang-format off
        QTest::newRow("a drag") << int(Qt::LeftButton) << QList<Move>{{{4, 0}, left}, {{12, 3}, left}, {{30, 9}, left}} << 1;
        // Offset 6,-4 has a Manhattan length of 10, equal to dragDistance, so the first move
        // starts the drag. Offset 5,4 in the next row is 9 and stays a tap.
        QTest::newRow("just the distance") << int(Qt::LeftButton) << QList<Move>{{{6, -4}, left}} << 0;
        QTest::newRow("within the distance") << int(Qt::LeftButton) << QList<Move>{{{5, 4}, left}, {{-3, 2}, left}} << -1;
        QTest::newRow("a tap, then the pointer moves") << int(Qt::LeftButton) << QList<Move>{{{40, 25}, none}, {{80, 50}, none}} << -1;
        QTest::newRow("a tap, then another button drags") << int(Qt::LeftButton) << QList<Move>{{{2, 0}, none}, {{40, 25}, Qt::RightButton}} << -1;
        // A move without the button ends the press. Holding the button again later cannot start a
        // move until there is a fresh press.
        QTest::newRow("released, the moves that follow with the button down again") << int(Qt::LeftButton) << QList<Move>{{{1, 0}, none}, {{40, 25}, left}} << -1;
        QTest::newRow("right button") << int(Qt::RightButton) << QList<Move>{{{40, 25}, Qt::RightButton}} << -1;
        // A second button joining the left cancels this press for good, even after it is let go.
        QTest::newRow("right joins the left") << int(Qt::LeftButton) << QList<Move>{{{40, 25}, left | Qt::RightButton}, {{60, 25}, left}} << -1;
        // clang-format on
    }
    void startsOnlyPastTheDragDistance() {
        QFETCH(QList<Move>, moves);
        DragGesture gesture(dragDistance);
        gesture.press(pressedAt, Qt::MouseButton(fetch<int>("button")));
        int startsAt = -1;
        for (int i = 0; i < moves.size(); ++i)
            if (gesture.startsSystemMove(pressedAt + moves[i].by, moves[i].buttons)) {
                // A second start within one press would fail here.
                QCOMPARE(startsAt, -1); // once per press
                startsAt = i;
            }
        QCOMPARE(startsAt, fetch<int>("startsAt"));
    }

    void aNewPressStartsAfresh() {
        DragGesture gesture(dragDistance);
        gesture.press(pressedAt, Qt::LeftButton);
        QVERIFY(gesture.startsSystemMove(pressedAt + QPoint(20, 0), Qt::LeftButton));
        // The new press moves the origin to 20,0. From there, 25,0 is only 5 away and does not
        // start a move, while 35,0 is 15 away and does.
        gesture.press(pressedAt + QPoint(20, 0), Qt::LeftButton);
        QVERIFY(!gesture.startsSystemMove(pressedAt + QPoint(25, 0), Qt::LeftButton));
        QVERIFY(gesture.startsSystemMove(pressedAt + QPoint(35, 0), Qt::LeftButton));
    }
};

QTEST_GUILESS_MAIN(TestDragGesture)
#include "tst_drag_gesture.moc"
