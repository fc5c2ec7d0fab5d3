#include "sysinfo/IpReport.h"

#include "platform/IpAddressTable.h"

#include <QStringList>

#include <cstring>

namespace {
const QString crlf = QStringLiteral("\r\n");
const QString dashes = QString(48, QLatin1Char('-'));
} // namespace

QString FormatIPAddress(const uint32_t& value) {
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);
    QStringList octets;
    for (const unsigned char b : bytes)
        octets << QString::number(b);
    return octets.join(QLatin1Char('.'));
}

bool buildIpReport(IpAddressTable* table, QString& report) {
    if (!table)
        return false;
    const std::optional<uint32_t> size = table->requiredSize();
    if (!size)
        return false;
    if (*size < 1)
        return true;
    // The second read fills a buffer of the size the first one asked for; when it fails, or the table
    // grew in between, the buffer stays zero-filled and holds no rows.
    std::vector<IpAddressRow> rows = table->read().value_or(std::vector<IpAddressRow>{});
    if (4 + 24 * uint64_t(rows.size()) > *size)
        rows.clear();

    report = QStringLiteral("您的电脑里一共有 ") + QString::number(rows.size()) +
             QStringLiteral("个IP 地址，分别是：") + crlf + dashes + crlf;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= size_t(ipReportMaxRows))
            return false;
        const IpAddressRow& row = rows[i];
        report += QStringLiteral("IP 地址 : ") + FormatIPAddress(row.address) + crlf;
        report += QStringLiteral("子网掩码 :   ") + FormatIPAddress(row.mask) + crlf;
        report += QStringLiteral("广播地址 :   ") + FormatIPAddress(row.broadcast) + crlf;
        report += dashes + crlf;
    }
    return true;
}
