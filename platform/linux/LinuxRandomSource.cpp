#include "platform/linux/LinuxBackends.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

class LinuxRandomSource : public RandomSource {
public:
    std::optional<uint32_t> uniform(uint32_t bound) override {
        uint32_t value = 0;
        if (!uniformInto(bound, std::span(&value, 1)))
            return std::nullopt;
        return value;
    }

    // One kernel call per block of values instead of one per value; the block is wiped afterwards. A bound
    // that fits in a byte is drawn from bytes, a quarter of the kernel's work.
    bool uniformInto(uint32_t bound, std::span<uint32_t> values) override {
        if (bound == 0)
            return false;
        return bound <= 256 ? drawInto<uint8_t>(bound, values) : drawInto<uint32_t>(bound, values);
    }

private:
    // Rejection sampling: a word below (range mod bound) would make the low results more likely than the
    // others, so it is drawn again (at most about half the range is ever rejected). A block is read only as
    // large as the values still wanted.
    template <class Word> static bool drawInto(uint32_t bound, std::span<uint32_t> values) {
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

    // The kernel's CSPRNG (the urandom pool, which blocks only until it is first seeded).
    static bool fill(void* buffer, size_t size) {
        auto* bytes = static_cast<unsigned char*>(buffer);
        size_t done = 0;
        while (done < size) {
            const ssize_t got = getrandom(bytes + done, size - done, 0);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += static_cast<size_t>(got);
        }
        return true;
    }
};

} // namespace

std::shared_ptr<RandomSource> makeLinuxRandomSource() {
    return std::make_shared<LinuxRandomSource>();
}

void wipeSecret(void* data, std::size_t size) {
    explicit_bzero(data, size);
}
