#pragma once

#include "forms/FormRegistry.h"

// A form registry for tests: ending the application is counted instead of done, so the test survives.
class RecordingFormRegistry : public FormRegistry {
public:
    RecordingFormRegistry() {
        quitWhenEmpty = [this] { ++quitRequests; };
        exitNow = [this] { ++exitRequests; };
    }
    int quitRequests = 0;
    int exitRequests = 0;
};
