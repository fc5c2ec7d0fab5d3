/*
 * Computes the reminder popup's slide in twips. The screen size and the taskbar strip are
 * converted from pixels, and the load and rest rectangles are derived from them. Each step
 * function moves a rectangle and reports whether the slide has ended. AskedPlaces compares a
 * reported position with every place that was asked for.
 */
#include "shutdown/SlideArithmetic.h"

#include "platform/ui/Twips.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

qint16 taskbarHeight(const QRect& screenPixels, const QRect& workAreaPixels) {
    // Exclusive bottoms: QRect::bottom() is the last row inside.
    const int strip =
        (screenPixels.y() + screenPixels.height()) - (workAreaPixels.y() + workAreaPixels.height());
    // A negative strip, from a work area that reaches below the screen, counts as 0. The twips are
    // capped at qint16's maximum of 32767.
    const int height = twips(std::max(strip, 0));
    return qint16(std::min<int>(height, std::numeric_limits<qint16>::max()));
}

SlideScreen slideScreen(const QRect& screenPixels, const QRect& workAreaPixels) {
    return {twips(screenPixels.width()), twips(screenPixels.height()),
            taskbarHeight(screenPixels, workAreaPixels)};
}

QRect popupLoadRect(const SlideScreen& screen, int popupWidth, int popupHeight) {
    const int left = screen.width - popupWidth;
    const int top = popupHeight + screen.height - screen.taskbar;
    return QRect(left, top, popupWidth - 50, popupHeight);
}

namespace {
int restingTop(const SlideScreen& screen, int popupHeight) {
    return screen.height - popupHeight - screen.taskbar - 50;
}
} // namespace

QRect popupRestRect(const SlideScreen& screen, int popupWidth, int popupHeight) {
    QRect rest = popupLoadRect(screen, popupWidth, popupHeight);
    rest.moveTop(restingTop(screen, popupHeight));
    return rest;
}

bool slideInStep(const SlideScreen& screen, QRect& popup) {
    popup.moveTop(popup.top() - 100);
    // Example: screen height 11520, taskbar 600, popup 2000 high, starting at top 12920. After 34
    // steps the top reaches 9520 and the bottom touches the screen edge, so the popup snaps to its
    // rest top of 8870.
    if (screen.height - popup.height() < popup.top())
        return false;
    popup.moveTop(restingTop(screen, popup.height()));
    return true;
}

bool slideOutStep(const SlideScreen& screen, QRect& popup) {
    popup.moveTop(popup.top() + 60);
    return popup.top() >= screen.height;
}

bool AskedPlaces::holds(QPoint reported) const {
    return std::any_of(places_.begin(), places_.end(), [reported](QPoint asked) {
        // Each axis may differ by one pixel. With no places added, no report is held.
        return std::abs(asked.x() - reported.x()) <= 1 && std::abs(asked.y() - reported.y()) <= 1;
    });
}
