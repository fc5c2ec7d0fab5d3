#pragma once

#include "platform/DisplayModes.h"

#include <QString>

#include <array>
#include <cstdint>

// The modes the switcher offers, in list order.
struct DisplayModeItem {
    const char* text; // the list item, UTF-8
    int16_t width;
    int16_t height;
    int16_t bits;
};
const std::array<DisplayModeItem, 9>& displayModeTable();

// The mode at a list position; all zero for no selection (-1) or a position outside the list.
DisplayModeItem displayModeAt(int position);

// Writes one switch into the record: size always, depth only when bits is not 0. Fields a switch does
// not set keep what an earlier switch left in them.
void fillDevMode(DisplayModeRequest& devMode, int16_t width, int16_t height, int16_t bits);

QString currentResolutionText(int width, int height);
