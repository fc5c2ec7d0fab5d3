#include "sysinfo/HardwareReportFile.h"

#include "platform/ui/Services.h"

QString reportText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList reportLines(const QString& text) {
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast(); // nothing follows the last line end
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool saveHardwareReport(const Services& services, const QStringList& lines) {
    return services.os.dataFolder->writeAtomically(hardwareReportPath,
                                                   services.toAnsi(reportText(lines)).toStdString());
}

std::optional<QStringList> loadHardwareReport(const Services& services) {
    const std::optional<std::string> bytes = services.os.dataFolder->readAll(hardwareReportPath);
    if (!bytes)
        return std::nullopt;
    return reportLines(services.fromAnsi(QByteArray::fromStdString(*bytes)));
}
