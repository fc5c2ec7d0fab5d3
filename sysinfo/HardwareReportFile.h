#pragma once

#include <QStringList>

#include <optional>

struct Services;

// The saved hardware report "\system\记忆\硬件检测结果.txt": one line per list item, each ended by CR LF,
// in the ANSI code page.
inline constexpr const char* hardwareReportPath = "\\system\\记忆\\硬件检测结果.txt";

// Every line followed by CR LF; the clipboard text and the file content (before encoding) alike.
QString reportText(const QStringList& lines);
// The lines of a report text: each line without its line end; the text after the last line end, if any,
// is a last line. A file edited elsewhere with bare LF line ends reads the same.
QStringList reportLines(const QString& text);

bool saveHardwareReport(const Services& services, const QStringList& lines);
// std::nullopt when there is no saved report or it cannot be read.
std::optional<QStringList> loadHardwareReport(const Services& services);
