#pragma once

#include <cstdint>
#include <string>

// The fields of the platform's DEVMODEA record that a mode switch sets (dmSize: that record's 124 bytes). The
// Windows backend copies them into a zero-filled DEVMODEW, the wide function's record with its own size
// (device and form names empty); every other field stays zero.
struct DisplayModeRequest {
    uint16_t dmSize = 0;
    uint32_t dmFields = 0;
    uint32_t dmBitsPerPel = 0;
    uint32_t dmPelsWidth = 0;
    uint32_t dmPelsHeight = 0;
    uint32_t dmDisplayFrequency = 0; // hertz
    // Not a DEVMODEA field: with DM_DISPLAYFREQUENCY, the refresh rate to the millihertz where the platform
    // knows it (0: unknown), so a restore finds 59.95 Hz again and not 60 Hz. The Windows backend ignores it.
    uint32_t refreshMilliHz = 0;
};

// dmFields bits and ChangeDisplaySettings flags and result codes, with the platform's values.
namespace display {
constexpr uint16_t devModeSize = 124;
constexpr uint32_t DM_BITSPERPEL = 0x00040000;
constexpr uint32_t DM_PELSWIDTH = 0x00080000;
constexpr uint32_t DM_PELSHEIGHT = 0x00100000;
constexpr uint32_t DM_DISPLAYFREQUENCY = 0x00400000;
constexpr uint32_t CDS_UPDATEREGISTRY = 0x00000001;
constexpr int32_t DISP_CHANGE_SUCCESSFUL = 0;
constexpr int32_t DISP_CHANGE_FAILED = -1;
constexpr int32_t DISP_CHANGE_BADMODE = -2;
} // namespace display

struct DisplayChangeResult {
    int32_t code = display::DISP_CHANGE_SUCCESSFUL; // what the platform answered to the request
    std::string failure; // not empty: the switch could not be attempted at all (its description)
    // The desktop keeps the mode to itself (a Wayland compositor): nothing was attempted, and only the
    // desktop's own display settings can change it.
    bool desktopOwnsMode = false;
};

class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    // Reads the displays afresh. Until the next reading, currentSize and currentMode answer from this one,
    // and change plans from it (a switch reads back once to see that it took effect). A window reads once
    // when it opens. Where asking is cheap (an X server), every call asks again and this does nothing.
    // False when the desktop that owns the mode did not answer (its program or service failed, or ran out of
    // time): until the next reading a switch is left to the desktop's own settings.
    virtual bool read() { return true; }
    // True where reading and switching wait for another program (a compositor's display configuration), for
    // up to a few seconds: a caller that must not wait calls from a thread of its own, one call at a time.
    // An X server or the system's own function answers at once.
    virtual bool asksOtherPrograms() const { return false; }
    // Switches the primary display. A mode the display does not offer is refused with
    // DISP_CHANGE_BADMODE and changes nothing.
    virtual DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) = 0;
    // Pixel size of the primary display; false when it cannot be read.
    virtual bool currentSize(int& width, int& height) = 0;
    // The primary display's mode now, as a request that brings it back: width, height and, where known,
    // the refresh rate (dmFields says which). False when it cannot be read.
    virtual bool currentMode(DisplayModeRequest& mode) {
        int width = 0, height = 0;
        if (!currentSize(width, height))
            return false;
        mode.dmSize = display::devModeSize;
        mode.dmFields = display::DM_PELSWIDTH | display::DM_PELSHEIGHT;
        mode.dmPelsWidth = uint32_t(width);
        mode.dmPelsHeight = uint32_t(height);
        return true;
    }
};
