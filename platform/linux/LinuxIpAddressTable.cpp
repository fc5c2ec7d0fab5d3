#include "platform/linux/LinuxBackends.h"

// Not available yet on this platform: the service is absent and its callers treat that as a failure.
std::shared_ptr<IpAddressTable> makeLinuxIpAddressTable() {
    return nullptr;
}
