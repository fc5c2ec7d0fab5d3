#include "app/ScrollIntoView.h"

#include <algorithm>

namespace {
constexpr int margin = 120; // twips: room for the focus mark around the control
}

int scrollValueShowing(int value, int viewHeight, int top, int bottom, int maximum) {
    if (top < value)
        value = top - margin;
    else if (bottom > value + viewHeight)
        value = std::min(top - margin, bottom + margin - viewHeight);
    return std::clamp(value, 0, std::max(maximum, 0));
}
