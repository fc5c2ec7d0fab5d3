#pragma once

#include "platform/SessionKind.h"

// A session of the kind the test says.
class FakeSessionInfo : public SessionInfo {
public:
    explicit FakeSessionInfo(SessionKind kind) : kind_(kind) {}
    SessionKind kind() override { return kind_; }

private:
    SessionKind kind_;
};
