#pragma once

#include <QPoint>
#include <Qt>

// When a press on the main window's surface hands the window to the window system's move: only once the
// pointer has gone the drag distance from the press with the left button alone still down. A press and
// release together (a touchpad tap) never starts it, so the window cannot follow a pointer with no button
// held.
class DragGesture {
public:
    explicit DragGesture(int dragDistance) : dragDistance_(dragDistance) {}

    void press(QPoint globalPos, Qt::MouseButton button);
    // True once per press: at the move that first goes past the drag distance.
    bool startsSystemMove(QPoint globalPos, Qt::MouseButtons buttons);

private:
    int dragDistance_;
    QPoint pressedAt_;
    bool armed_ = false;
};
