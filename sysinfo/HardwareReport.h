#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

struct Services;

// The hardware report: its lines, which the main window's list shows and the result file and the clipboard
// hold. It outlives the windows: the main window draws it and its buttons call it; the hidden window 检测
// runs its detections.
class HardwareReport : public QObject {
    Q_OBJECT
public:
    explicit HardwareReport(Services& services);

    const QStringList& lines() const { return lines_; }

    // The start-up step: the saved report, or a fresh detection (saved) when there is none or the saved one
    // is too large to be real. A file that cannot be read leaves the report empty.
    void load();
    // "重新检测": the waiting line first, then a detection; the report is saved only when the detection
    // completed.
    void redetect();
    // The detection proper: the hardware summary, then the computer-system block. False when that block
    // cannot be read; the summary is then the whole report.
    bool detect();
    // The report into the result file; false when it cannot be written.
    bool save() const;
    // The report onto the clipboard, every line followed by CR LF; false when the clipboard cannot be used.
    bool copyToClipboard() const;

    // How redetect() has the detection run; without one it calls detect() itself. True when it completed.
    void setDetectionRunner(std::function<bool()> run);

signals:
    // The lines changed; the waiting line is shown before the detection blocks the program.
    void changed();

private:
    void setLines(QStringList lines);

    Services& services_;
    QStringList lines_;
    std::function<bool()> runDetection_;
};
