#pragma once

#include <QString>

#include <cstdint>

class IpAddressTable;

// The four bytes of a value in memory order (first octet in the lowest-addressed byte), dotted.
QString FormatIPAddress(const uint32_t& value);

// Builds the IP address report into `report` the way the main window's `start` does: the header and the
// dashed line replace it once the table is read, then one block per row is appended. Rows past the
// fixed table of 256 stop the report. Returns false when the report could not be completed, which the
// caller tells the user; `report` then keeps what was built so far.
bool buildIpReport(IpAddressTable* table, QString& report);

inline constexpr int ipReportMaxRows = 256;
