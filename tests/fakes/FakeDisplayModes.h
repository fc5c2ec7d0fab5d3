#pragma once

#include "platform/DisplayModes.h"

#include <set>
#include <tuple>
#include <utility>
#include <vector>

// Records every request; applies those whose size is offered, refuses the others like the platform does.
class FakeDisplayModes : public DisplayModes {
public:
    struct Call {
        DisplayModeRequest request;
        uint32_t flags;
    };
    std::vector<Call> calls;
    int reads = 0;                // read() calls: each asks the displays afresh
    std::string failure;          // set: every change fails at run time with this description
    bool desktopOwnsMode = false; // set: every change is refused as a Wayland compositor's would be
    int width = 1280;
    int height = 1024;
    int bitsPerPixel = 32;
    uint32_t refreshMilliHz = 59950;
    std::set<std::pair<int, int>> offered{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

    bool read() override {
        ++reads;
        return true;
    }
    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t flags) override {
        calls.push_back({request, flags});
        if (desktopOwnsMode)
            return {display::DISP_CHANGE_FAILED, {}, true};
        if (!failure.empty())
            return {display::DISP_CHANGE_FAILED, failure};
        const std::pair<int, int> size{int(request.dmPelsWidth), int(request.dmPelsHeight)};
        if (!offered.count(size))
            return {display::DISP_CHANGE_BADMODE, {}};
        std::tie(width, height) = size;
        if (request.dmFields & display::DM_BITSPERPEL)
            bitsPerPixel = int(request.dmBitsPerPel);
        if (request.dmFields & display::DM_DISPLAYFREQUENCY)
            refreshMilliHz =
                request.refreshMilliHz ? request.refreshMilliHz : request.dmDisplayFrequency * 1000;
        else
            refreshMilliHz = 60000; // a plain size switch lands on the display's usual rate
        return {};
    }
    bool currentMode(DisplayModeRequest& mode) override {
        if (!DisplayModes::currentMode(mode))
            return false;
        mode.dmFields |= display::DM_DISPLAYFREQUENCY;
        mode.dmDisplayFrequency = (refreshMilliHz + 500) / 1000;
        mode.refreshMilliHz = refreshMilliHz;
        return true;
    }
    bool currentSize(int& w, int& h) override {
        w = width;
        h = height;
        return true;
    }
};
