/*
 * Holds the switcher's nine fixed modes in list order and writes a chosen mode into a request
 * record, setting only the fields that switch needs.
 */
#include "utilities/resolution/DisplayModeTable.h"

const std::array<DisplayModeItem, 9>& displayModeTable() {
    static const std::array<DisplayModeItem, 9> modes{{
        {"640*480*16位真彩色", 640, 480, 16},
        {"640*480*24位真彩色", 640, 480, 24},
        {"640*480*32位真彩色", 640, 480, 32},
        {"800*600*16位真彩色", 800, 600, 16},
        {"800*600*24位真彩色", 800, 600, 24},
        {"800*600*32位真彩色", 800, 600, 32},
        {"1024*768*16位真彩色", 1024, 768, 16},
        {"1024*768*24位真彩色", 1024, 768, 24},
        {"1024*768*32位真彩色", 1024, 768, 32},
    }};
    return modes;
}

DisplayModeItem displayModeAt(int position) {
    const auto& modes = displayModeTable();
    // For -1 or any out-of-range position, a switch requests width and height 0 with no depth.
    if (position < 0 || position >= int(modes.size()))
        return {"", 0, 0, 0};
    return modes[size_t(position)];
}

void fillDevMode(DisplayModeRequest& devMode, int16_t width, int16_t height, int16_t bits) {
    using namespace display;
    devMode.dmSize = devModeSize;
    // Depth enters the mask only when bits is nonzero; for example, 800, 600, 0 sets only the two
    // size flags and leaves dmBitsPerPel as it was.
    devMode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | (bits != 0 ? DM_BITSPERPEL : 0);
    devMode.dmPelsWidth = uint32_t(width);
    devMode.dmPelsHeight = uint32_t(height);
    if (bits != 0)
        devMode.dmBitsPerPel = uint32_t(bits);
}

QString currentResolutionText(int width, int height) {
    return QStringLiteral("您的电脑当前的屏幕分辨率是%1 * %2").arg(width).arg(height);
}
