#include "platform/BlockRandomSource.h"

#include <algorithm>
#include <array>

std::optional<uint32_t> BlockRandomSource::uniform(uint32_t bound) {
    uint32_t value = 0;
    if (!uniformInto(bound, std::span(&value, 1)))
        return std::nullopt;
    return value;
}

// The block is wiped afterwards. A bound that fits in a byte is drawn from bytes, a quarter of the
// generator's work.
bool BlockRandomSource::uniformInto(uint32_t bound, std::span<uint32_t> values) {
    if (bound == 0)
        return false;
    return bound <= 256 ? drawInto<uint8_t>(bound, values) : drawInto<uint32_t>(bound, values);
}

// Rejection sampling: a word below (range mod bound) would make the low results more likely than the
// others, so it is drawn again (at most about half the range is ever rejected). A block is read only as
// large as the values still wanted.
template <class Word> bool BlockRandomSource::drawInto(uint32_t bound, std::span<uint32_t> values) {
    constexpr uint64_t range = uint64_t(1) << (8 * sizeof(Word));
    const uint64_t threshold = range % bound;
    std::array<Word, 4096 / sizeof(Word)> block;
    size_t next = 0, filled = 0;
    bool read = true;
    for (size_t done = 0; read && done < values.size();) {
        if (next == filled) {
            filled = std::min(block.size(), values.size() - done);
            read = fill(block.data(), filled * sizeof(Word));
            next = 0;
        } else if (const Word word = block[next++]; word >= threshold) {
            values[done++] = static_cast<uint32_t>(word % bound);
        }
    }
    wipeSecret(block.data(), sizeof block);
    return read;
}
