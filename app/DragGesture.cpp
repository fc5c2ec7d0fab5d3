/*
 * A left-button press arms the gesture. Any other button state disarms it, as does the first move
 * whose Manhattan distance from the press reaches the drag distance, which reports true.
 */
#include "app/DragGesture.h"

void DragGesture::press(QPoint globalPos, Qt::MouseButton button) {
    pressedAt_ = globalPos;
    armed_ = button == Qt::LeftButton;
}

bool DragGesture::startsSystemMove(QPoint globalPos, Qt::MouseButtons buttons) {
    if (buttons != Qt::LeftButton) {
        armed_ = false; // released (a tap), or another button joined in
        return false;
    }
    if (!armed_ || (globalPos - pressedAt_).manhattanLength() < dragDistance_)
        return false;
    armed_ = false;
    return true;
}
