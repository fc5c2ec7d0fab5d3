#pragma once

#include <QString>

#include <cstdint>

struct Services;
class QWidget;

// Reads a registry value: REG_SZ as text, REG_DWORD as "&h" and its hexadecimal digits. False, with an
// empty result, when the key or the value cannot be read or the value is larger than 1024 bytes; a value
// of another type leaves the result as it was.
bool GetKeyValue(const Services& services, uint32_t rootKey, const QString& keyPath, const QString& valueName,
                 QString& result);

// Finds the System Information tool through its two registry values and starts it; otherwise tells the
// user that system information is unavailable.
void StartSysInfo(const Services& services, QWidget* parent);
