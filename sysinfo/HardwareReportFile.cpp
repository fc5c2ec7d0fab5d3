/*
 * Converts the report's lines to and from its file. reportText joins the lines with CR LF and
 * reportLines splits them back. The save and load pair encode through the ANSI code page, and
 * loading sorts the file into the four SavedReport states.
 */
#include "sysinfo/HardwareReportFile.h"

#include "platform/DataFolder.h"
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
    // Splitting at LF alone handles both CR LF and bare LF, and the CR left on each line is
    // chopped below: "a\r\nb\r\n" gives "a\r", "b\r", "", then "a", "b".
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

SavedReport loadHardwareReport(const Services& services) {
    using State = SavedReport::State;
    const DataFolder& folder = *services.os.dataFolder;
    if (!folder.exists(hardwareReportPath))
        return {State::Missing, {}};
    const std::optional<std::string> bytes = folder.readStart(hardwareReportPath, largestHardwareReport + 1);
    if (!bytes)
        return {State::Unreadable, {}};
    if (bytes->size() > largestHardwareReport)
        return {State::TooLarge, {}};
    return {State::Loaded, reportLines(services.fromAnsi(QByteArray::fromStdString(*bytes)))};
}
