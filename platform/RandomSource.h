#pragma once

#include <cstdint>

// The operating system's cryptographic random source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed value in [0, bound), bound > 0.
    virtual uint32_t uniform(uint32_t bound) = 0;
};
