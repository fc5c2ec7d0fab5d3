#pragma once

#include "platform/GlobalShortcut.h"

#include <vector>

// The desktop's global shortcut, driven by the test: it records what is asked for, and presses or refuses
// the key when told.
class FakeGlobalShortcut : public GlobalShortcut {
public:
    bool refuseAtOnce = false;
    std::vector<ShortcutRequest> listens;
    int stops = 0;

    void listen(const ShortcutRequest& request, std::function<void()> pressed,
                std::function<void()> refused) override {
        listens.push_back(request);
        pressed_ = std::move(pressed);
        refused_ = std::move(refused);
        if (refuseAtOnce)
            refuse();
    }
    void stop() override {
        ++stops;
        pressed_ = nullptr;
        refused_ = nullptr;
    }
    bool isGlobal() const override { return true; }

    bool isListening() const { return bool(pressed_); }
    void press() {
        if (pressed_)
            pressed_();
    }
    // The desktop turns the key down, as after asking the user.
    void refuse() {
        std::function<void()> refused = std::move(refused_);
        pressed_ = nullptr;
        refused_ = nullptr;
        if (refused)
            refused();
    }

private:
    std::function<void()> pressed_;
    std::function<void()> refused_;
};
