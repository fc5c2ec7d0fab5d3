#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The operating system's cryptographic random source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed value in [0, bound), bound > 0; nothing when the source cannot be read.
    virtual std::optional<uint32_t> uniform(uint32_t bound) = 0;
    // Fills values with uniform values in [0, bound); false when the source cannot be read. A source that can
    // read many values at once draws them in blocks (a password of a million characters).
    virtual bool uniformInto(uint32_t bound, std::span<uint32_t> values) {
        for (uint32_t& value : values) {
            const std::optional<uint32_t> drawn = uniform(bound);
            if (!drawn)
                return false;
            value = *drawn;
        }
        return true;
    }
};

// Overwrites secret bytes (random values, a password's characters) so they do not linger in freed memory; the
// compiler may not leave it out.
void wipeSecret(void* data, std::size_t size);
