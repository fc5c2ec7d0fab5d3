#pragma once

#include "platform/DisplayModes.h"

#include <vector>

class FakeDisplayModes : public DisplayModes {
public:
    std::vector<DisplayModeRequest> requests;
    std::string failure; // returned by change()
    int width = 1280;
    int height = 1024;
    std::string change(const DisplayModeRequest& request) override {
        requests.push_back(request);
        if (failure.empty()) {
            width = static_cast<int>(request.dmPelsWidth);
            height = static_cast<int>(request.dmPelsHeight);
        }
        return failure;
    }
    bool currentSize(int& w, int& h) override {
        w = width;
        h = height;
        return true;
    }
};
