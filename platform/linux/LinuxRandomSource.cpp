#include "platform/linux/LinuxBackends.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

namespace {

class LinuxRandomSource : public RandomSource {
public:
    std::optional<uint32_t> uniform(uint32_t bound) override {
        if (bound == 0)
            return std::nullopt;
        // Rejection sampling: values below 2^32 mod bound would make the low results more likely
        // than the others, so they are drawn again (at most about half the range is ever rejected).
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        for (;;) {
            uint32_t value = 0;
            if (!fill(&value, sizeof value))
                return std::nullopt;
            if (value >= threshold)
                return value % bound;
        }
    }

private:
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
