#pragma once

#include <cstdint>
#include <optional>

// The operating system's cryptographic random source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed value in [0, bound), bound > 0; nothing when the source cannot be read.
    virtual std::optional<uint32_t> uniform(uint32_t bound) = 0;
};
