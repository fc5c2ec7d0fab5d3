#pragma once

#include <cstdint>
#include <string>

// A display mode request shaped like the platform's DEVMODEA record (only the fields the program sets).
struct DisplayModeRequest {
    uint16_t dmSize = 0;
    uint32_t dmFields = 0;
    uint32_t dmBitsPerPel = 0;
    uint32_t dmPelsWidth = 0;
    uint32_t dmPelsHeight = 0;
};

class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    // Returns an empty string on success, or the failure's description.
    virtual std::string change(const DisplayModeRequest& request) = 0;
    virtual bool currentSize(int& width, int& height) = 0;
};
