#include "platform/Logging.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

namespace {
bool currentSettings(DEVMODEW& mode) {
    mode = DEVMODEW{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode))
        return true;
    qCWarning(lcDisplay, "EnumDisplaySettingsW cannot read the current mode");
    return false;
}

const char* changeResultName(LONG code) {
    switch (code) {
    case DISP_CHANGE_SUCCESSFUL:
        return "DISP_CHANGE_SUCCESSFUL";
    case DISP_CHANGE_RESTART:
        return "DISP_CHANGE_RESTART";
    case DISP_CHANGE_FAILED:
        return "DISP_CHANGE_FAILED";
    case DISP_CHANGE_BADMODE:
        return "DISP_CHANGE_BADMODE";
    case DISP_CHANGE_NOTUPDATED:
        return "DISP_CHANGE_NOTUPDATED";
    case DISP_CHANGE_BADFLAGS:
        return "DISP_CHANGE_BADFLAGS";
    case DISP_CHANGE_BADPARAM:
        return "DISP_CHANGE_BADPARAM";
    default:
        return "an unknown code";
    }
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
        const LONG code = ChangeDisplaySettingsW(&mode, flags);
        if (code == DISP_CHANGE_SUCCESSFUL)
            qCDebug(lcDisplay, "switched to %lux%lu", mode.dmPelsWidth, mode.dmPelsHeight);
        else
            qCWarning(lcDisplay, "ChangeDisplaySettingsW %lux%lu, %lu bits, %lu Hz (fields 0x%lx): %ld, %s",
                      mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency,
                      mode.dmFields, code, changeResultName(code));
        return DisplayChangeResult{int32_t(code), {}, false};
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
