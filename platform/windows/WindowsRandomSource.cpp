/*
 * Random bytes come from the system's preferred generator through the BlockRandomSource base.
 * Secrets are wiped with SecureZeroMemory, which the compiler does not drop as a dead store.
 */
#include "platform/BlockRandomSource.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <bcrypt.h>

namespace {
// The system's preferred generator, without opening an algorithm provider first.
class WindowsRandomSource : public BlockRandomSource {
protected:
    bool fill(void* buffer, size_t size) override {
        // A status of zero is success.
        return BCryptGenRandom(nullptr, static_cast<PUCHAR>(buffer), ULONG(size),
                               BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
    }
};
} // namespace

std::shared_ptr<RandomSource> makeWindowsRandomSource() {
    return std::make_shared<WindowsRandomSource>();
}

void wipeSecret(void* data, std::size_t size) {
    SecureZeroMemory(data, size);
}
