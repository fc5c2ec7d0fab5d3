#pragma once

#include <QString>

#include <optional>
#include <string>

// The memory line of the hardware summary: modules grouped by size ("2条2048M1条1024M"), counts 1 to 4,
// and the total in megabytes when there is not exactly one module.
class MemoryGrouping {
public:
    // One module; its capacity in bytes as the management service gives it (text), or no value.
    void addModule(const std::optional<std::string>& capacity);
    // The memory the system sees, in bytes: the total shown, to the megabyte, when no module could be
    // read (a virtual machine, no firmware tables), instead of a plainly wrong 0.
    void setSystemTotal(double bytes) { systemTotalBytes_ = bytes; }
    QString line() const;

private:
    QString groups_;
    QString size_; // megabytes of the last module read; kept when a capacity cannot be divided
    double totalBytes_ = 0;
    double systemTotalBytes_ = 0;
    int modules_ = 0;
};

// A number in its shortest decimal form, without a decimal point when whole ("4096", "0.5").
QString shortestDecimal(double value);
// The number a text begins with (leading blanks skipped), 0 when it begins with none.
double capacityLeadingNumber(const QString& text);
