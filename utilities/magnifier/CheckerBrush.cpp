/*
 * Builds an 8x8 two-colour checker brush from colour values in which a negative number names a
 * system colour by its low byte and any other holds red, green and blue in its three low bytes.
 */
#include "utilities/magnifier/CheckerBrush.h"

#include <array>
#include <utility>

namespace {
// System colour indices with a counterpart in the palette.
QPalette::ColorRole systemColourRole(int index) {
    // Indices missing from this table fall back to the palette's Window role.
    static const std::array<std::pair<int, QPalette::ColorRole>, 13> roles{{
        {1, QPalette::Window},           // desktop
        {4, QPalette::Window},           // menu
        {5, QPalette::Base},             // window
        {7, QPalette::WindowText},       // menu text
        {8, QPalette::Text},             // window text
        {13, QPalette::Highlight},       // highlight
        {14, QPalette::HighlightedText}, // highlighted text
        {15, QPalette::Button},          // button face
        {16, QPalette::Mid},             // button shadow
        {17, QPalette::PlaceholderText}, // grey text
        {18, QPalette::ButtonText},      // button text
        {20, QPalette::Light},           // button highlight
        {24, QPalette::ToolTipBase},     // info background
    }};
    for (const auto& [i, role] : roles)
        if (i == index)
            return role;
    return QPalette::Window;
}
} // namespace

QColor designerColour(qint32 value, const QPalette& palette) {
    // The low byte picks the system colour: 0x80000005 gives index 5, the palette's Base colour
    // for active widgets.
    if (value < 0)
        return palette.color(QPalette::Active, systemColourRole(value & 255));
    // Red is the lowest byte: 0x00FF0000 is pure blue, 0x000000FF pure red.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

QImage checkerPattern(const QColor& even, const QColor& odd) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, ((x + y) % 2 == 0 ? even : odd).rgb());
    return pattern;
}

QBrush CreateCheckerBrush(qint32 colour1, qint32 colour2, const QPalette& palette) {
    return QBrush(checkerPattern(designerColour(colour1, palette), designerColour(colour2, palette)));
}
