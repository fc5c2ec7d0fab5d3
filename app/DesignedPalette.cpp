#include "app/DesignedPalette.h"

#include <iterator>

namespace {
struct RoleColours {
    QPalette::ColorRole role;
    QColor normal;   // active and inactive windows alike
    QColor disabled; // controls that are switched off
};

// The base style's own light palette, written out whole: roles the style leaves open (links) and the
// disabled group would otherwise come from the desktop.
const RoleColours roleColours[] = {
    {QPalette::WindowText, QColor(0x00, 0x00, 0x00), QColor(0xbe, 0xbe, 0xbe)},
    {QPalette::Button, QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef)},
    {QPalette::Light, QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xff)},
    {QPalette::Midlight, QColor(0xca, 0xca, 0xca), QColor(0xca, 0xca, 0xca)},
    {QPalette::Dark, QColor(0x9f, 0x9f, 0x9f), QColor(0xbe, 0xbe, 0xbe)},
    {QPalette::Mid, QColor(0xb8, 0xb8, 0xb8), QColor(0xb8, 0xb8, 0xb8)},
    {QPalette::Text, QColor(0x00, 0x00, 0x00), QColor(0xbe, 0xbe, 0xbe)},
    {QPalette::BrightText, QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xff)},
    {QPalette::ButtonText, QColor(0x00, 0x00, 0x00), QColor(0xbe, 0xbe, 0xbe)},
    {QPalette::Base, QColor(0xff, 0xff, 0xff), QColor(0xef, 0xef, 0xef)},
    {QPalette::Window, QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef)},
    {QPalette::Shadow, QColor(0x76, 0x76, 0x76), QColor(0xb1, 0xb1, 0xb1)},
    {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6), QColor(0x91, 0x91, 0x91)},
    {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xff)},
    {QPalette::Link, QColor(0x00, 0x00, 0xff), QColor(0x00, 0x00, 0xff)},
    {QPalette::LinkVisited, QColor(0xff, 0x00, 0xff), QColor(0xff, 0x00, 0xff)},
    {QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7), QColor(0xf7, 0xf7, 0xf7)},
    {QPalette::NoRole, QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00)},
    {QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc), QColor(0xff, 0xff, 0xdc)},
    {QPalette::ToolTipText, QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00)},
    {QPalette::PlaceholderText, QColor(0x00, 0x00, 0x00, 0x80), QColor(0x00, 0x00, 0x00, 0x80)},
};
// A role added to the toolkit needs its colour here, or the desktop's would show through.
static_assert(std::size(roleColours) == QPalette::NColorRoles);
} // namespace

QPalette designedPalette() {
    QPalette palette;
    for (const RoleColours& colours : roleColours) {
        palette.setColor(QPalette::Active, colours.role, colours.normal);
        palette.setColor(QPalette::Inactive, colours.role, colours.normal);
        palette.setColor(QPalette::Disabled, colours.role, colours.disabled);
    }
    return palette;
}
