/*
 * Lets a zoom pass be skipped when its settings match the shown view and, where something was
 * captured, its pixels match too.
 */
#include "utilities/magnifier/DrawnView.h"

bool drawsTheSame(const DrawnView& shown, const CapturedImage& shownPixels, const DrawnView& next,
                  const CapturedImage& nextPixels) {
    if (!(shown == next))
        return false;
    if (!next.captured)
        return true; // both left the view cleared
    return shownPixels.width == nextPixels.width && shownPixels.height == nextPixels.height &&
           shownPixels.argb == nextPixels.argb;
}
