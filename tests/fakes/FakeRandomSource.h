#pragma once

#include "platform/RandomSource.h"

#include <vector>

// Returns the queued values (modulo the bound) in turn, then 0.
class FakeRandomSource : public RandomSource {
public:
    std::vector<uint32_t> values;
    size_t next = 0;
    uint32_t uniform(uint32_t bound) override { return next < values.size() ? values[next++] % bound : 0; }
};
