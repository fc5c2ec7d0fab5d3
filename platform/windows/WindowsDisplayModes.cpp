#include "platform/windows/WindowsBackends.h"

#include <windows.h>

namespace {
bool currentSettings(DEVMODEW& mode) {
    mode = DEVMODEW{};
    mode.dmSize = sizeof mode;
    return EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) != FALSE;
}

// The primary display through the system's own mode switch. The request's fields go into a zero-filled
// DEVMODEW of the wide function's size; the system refuses a mode the display does not offer.
class WindowsDisplayModes : public DisplayModes {
public:
    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmFields = request.dmFields;
        mode.dmBitsPerPel = request.dmBitsPerPel;
        mode.dmPelsWidth = request.dmPelsWidth;
        mode.dmPelsHeight = request.dmPelsHeight;
        mode.dmDisplayFrequency = request.dmDisplayFrequency;
        return DisplayChangeResult{int32_t(ChangeDisplaySettingsW(&mode, flags)), {}, false};
    }

    bool currentSize(int& width, int& height) override {
        DEVMODEW mode;
        if (!currentSettings(mode))
            return false;
        width = int(mode.dmPelsWidth);
        height = int(mode.dmPelsHeight);
        return true;
    }

    // Depth and refresh rate too, so a restore brings all of them back; 0 and 1 Hz mean the display's
    // default rate and are left out. The field bits are the system's own macros (display:: holds the same
    // values under the same names, which the macros hide here).
    bool currentMode(DisplayModeRequest& request) override {
        DEVMODEW mode;
        if (!currentSettings(mode))
            return false;
        request = DisplayModeRequest{};
        request.dmSize = display::devModeSize;
        request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        request.dmPelsWidth = mode.dmPelsWidth;
        request.dmPelsHeight = mode.dmPelsHeight;
        if (mode.dmBitsPerPel != 0) {
            request.dmFields |= DM_BITSPERPEL;
            request.dmBitsPerPel = mode.dmBitsPerPel;
        }
        if (mode.dmDisplayFrequency > 1) {
            request.dmFields |= DM_DISPLAYFREQUENCY;
            request.dmDisplayFrequency = mode.dmDisplayFrequency;
        }
        return true;
    }
};
} // namespace

std::shared_ptr<DisplayModes> makeWindowsDisplayModes() {
    return std::make_shared<WindowsDisplayModes>();
}
