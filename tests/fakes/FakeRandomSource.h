#pragma once

#include "platform/RandomSource.h"

#include <vector>

// Returns the queued values (modulo the bound) in turn, then 0; nothing at all while `broken` is set.
class FakeRandomSource : public RandomSource {
public:
    std::vector<uint32_t> values;
    size_t next = 0;
    bool broken = false;
    std::vector<uint32_t> bounds; // every bound asked for, in order
    std::optional<uint32_t> uniform(uint32_t bound) override {
        bounds.push_back(bound);
        if (broken)
            return std::nullopt;
        return next < values.size() ? values[next++] % bound : 0;
    }
};
