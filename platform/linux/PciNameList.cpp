#include "platform/linux/PciNameList.h"

#include "platform/Logging.h"

extern "C" {
#include <pci/pci.h>
}

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
// Where libpci's error callback returns to: the libpci call in progress on this thread.
thread_local std::jmp_buf* callInProgress = nullptr;
// What libpci said when it gave up, told once the call is abandoned.
thread_local char lastError[256];

// libpci's error callback must not return (its own ends the process): it abandons the call instead.
[[noreturn]] void abandonCall(char* format, ...) {
    if (!callInProgress)
        std::abort(); // unreachable: every libpci call that can fail runs inside completes()
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(lastError, sizeof lastError, format, arguments);
    va_end(arguments);
    std::longjmp(*callInProgress, 1);
}

void ignore(char*, ...) {}

// Runs one libpci step; false when libpci reported an error. Nothing with a destructor lives between
// here and libpci, so jumping back skips no C++ clean-up.
bool completes(void (*step)(pci_access*, void*), pci_access* access, void* context) {
    std::jmp_buf here;
    std::jmp_buf* const outer = callInProgress;
    callInProgress = &here;
    volatile bool completed = false;
    if (setjmp(here) == 0) {
        step(access, context);
        completed = true;
    }
    callInProgress = outer;
    if (!completed)
        qCWarning(lcDetection, "libpci: %s", lastError);
    return completed;
}
} // namespace

PciNameList::PciNameList(std::string idsFile) : idsFile_(std::move(idsFile)) {}

PciNameList::~PciNameList() {
    close();
}

void PciNameList::open() {
    opened_ = true;
    access_ = pci_alloc();
    if (!access_)
        return;
    access_->error = abandonCall;
    access_->warning = ignore;
    access_->debug = ignore;
    // Names need no access to the devices: a fixed method spares probing the machine for one.
    access_->method = PCI_ACCESS_SYS_BUS_PCI;
    access_->id_lookup_mode = 0; // the list only: neither the per-user cache nor the network
    if (!idsFile_.empty())
        pci_set_name_list_path(access_, idsFile_.data(), 0);
    int loaded = 0;
    const bool initialised = completes(
        [](pci_access* access, void* loaded) {
            pci_init(access);
            *static_cast<int*>(loaded) = pci_load_name_list(access); // 0: no list to read
        },
        access_, &loaded);
    if (initialised && !loaded)
        qCWarning(lcDetection, "libpci found no PCI ID list%s%s", idsFile_.empty() ? "" : " at ",
                  idsFile_.c_str());
    if (!initialised || !loaded)
        close();
}

void PciNameList::close() {
    if (access_)
        completes([](pci_access* access, void*) { pci_cleanup(access); }, access_, nullptr);
    access_ = nullptr;
}

std::string PciNameList::name(unsigned vendor, unsigned device) {
    if (!opened_)
        open();
    if (!access_)
        return {};
    struct Lookup {
        int vendor, device;
        char buffer[256];
        const char* name;
    } lookup{int(vendor), int(device), {}, nullptr};
    const bool completed = completes(
        [](pci_access* access, void* context) {
            Lookup& l = *static_cast<Lookup*>(context);
            l.name = pci_lookup_name(access, l.buffer, sizeof l.buffer,
                                     PCI_LOOKUP_VENDOR | PCI_LOOKUP_DEVICE | PCI_LOOKUP_NO_NUMBERS |
                                         PCI_LOOKUP_NO_HWDB,
                                     l.vendor, l.device);
        },
        access_, &lookup);
    if (!completed) {
        close(); // libpci gave up on this handle: the list names nothing more
        return {};
    }
    return lookup.name ? std::string(lookup.name) : std::string();
}
