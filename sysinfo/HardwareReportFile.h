#pragma once

#include <QStringList>

#include <cstddef>

struct Services;

// The saved hardware report "\system\记忆\硬件检测结果.txt": one line per list item, each ended by CR LF,
// in the ANSI code page.
inline constexpr const char* hardwareReportPath = "\\system\\记忆\\硬件检测结果.txt";
// A real report is a few kilobytes (about twenty lines); a larger file was not written by the program and
// is neither read whole nor shown.
inline constexpr std::size_t largestHardwareReport = 64 * 1024;

// Every line followed by CR LF; the clipboard text and the file content (before encoding) alike.
QString reportText(const QStringList& lines);
// The lines of a report text: each line without its line end; the text after the last line end, if any,
// is a last line. A file edited elsewhere with bare LF line ends reads the same.
QStringList reportLines(const QString& text);

bool saveHardwareReport(const Services& services, const QStringList& lines);

struct SavedReport {
    enum class State { Loaded, Missing, Unreadable, TooLarge };
    State state;
    QStringList lines; // when Loaded
};
// Reads at most largestHardwareReport bytes and one more, to tell a report too large to be real.
SavedReport loadHardwareReport(const Services& services);
