#pragma once

#include "platform/RandomSource.h"

// A random source over the system's cryptographic generator, read in blocks: one system call per block of
// values instead of one per value. Each backend says how a block is read.
class BlockRandomSource : public RandomSource {
public:
    std::optional<uint32_t> uniform(uint32_t bound) override;
    bool uniformInto(uint32_t bound, std::span<uint32_t> values) override;

protected:
    // Fills the buffer with random bytes; false when the generator cannot be read.
    virtual bool fill(void* buffer, std::size_t size) = 0;

private:
    template <class Word> bool drawInto(uint32_t bound, std::span<uint32_t> values);
};
