/*
 * Fills random blocks from the kernel's getrandom call and wipes secrets with explicit_bzero.
 */
#include "platform/BlockRandomSource.h"
#include "platform/linux/LinuxBackends.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace {
class LinuxRandomSource : public BlockRandomSource {
protected:
    // The kernel's CSPRNG (the urandom pool, which blocks only until it is first seeded).
    bool fill(void* buffer, size_t size) override {
        auto* bytes = static_cast<unsigned char*>(buffer);
        size_t done = 0;
        // getrandom may return fewer bytes than asked, so the loop requests the remainder until
        // the block is full.
        while (done < size) {
            const ssize_t got = getrandom(bytes + done, size - done, 0);
            if (got < 0) {
                // An interrupted call is retried; any other error fails the whole fill.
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
    // explicit_bzero is not optimised away even when the memory is never read again, unlike a
    // plain memset.
    explicit_bzero(data, size);
}
