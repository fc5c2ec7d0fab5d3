#pragma once

#include "platform/SessionKind.h"

// A desktop of the kind the test says (X11, XWayland or Wayland).
class FakeSessionInfo : public SessionInfo {
public:
    explicit FakeSessionInfo(SessionKind kind) : kind_(kind) {}
    SessionKind kind() override { return kind_; }

private:
    SessionKind kind_;
};
