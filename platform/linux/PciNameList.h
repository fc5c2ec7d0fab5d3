#pragma once

#include <string>

struct pci_access;

// The PCI ID list (pci.ids) through libpci: one handle, the list read once at the first name asked for
// and freed with the object. A list that is missing or damaged names nothing; it never ends the process.
class PciNameList {
public:
    explicit PciNameList(std::string idsFile); // "" = libpci's own list of this machine
    ~PciNameList();
    PciNameList(const PciNameList&) = delete;
    PciNameList& operator=(const PciNameList&) = delete;

    // "Vendor Device" ("Intel Corporation UHD Graphics 630"); "" when the list does not name both.
    std::string name(unsigned vendor, unsigned device);

private:
    void open();
    void close();

    std::string idsFile_;
    pci_access* access_ = nullptr;
    bool opened_ = false;
};
