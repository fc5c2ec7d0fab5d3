/*
 * Holds the report's lines and moves them between detection, the saved file and the clipboard.
 * Every change goes through setLines, which emits changed so the list redraws. redetect sets the
 * waiting line before the blocking detection and saves only what a completed detection left in
 * lines_.
 */
#include "sysinfo/HardwareReport.h"

#include "platform/ui/Services.h"
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"
#include "sysinfo/HardwareReportFile.h"

HardwareReport::HardwareReport(Services& services) : services_(services) {}

void HardwareReport::load() {
    const SavedReport saved = loadHardwareReport(services_);
    switch (saved.state) {
    case SavedReport::State::Loaded:
        setLines(saved.lines);
        break;
    case SavedReport::State::Missing:
    case SavedReport::State::TooLarge: // a file that large was not written by us; the new report replaces it
        redetect();
        break;
    case SavedReport::State::Unreadable:
        setLines({});
        break;
    }
}

void HardwareReport::redetect() {
    setLines({QStringLiteral("电脑信息检测中，请稍候... ...")});
    // When 检测 is registered, its runner discards and reloads that window, and the window's load
    // handler calls detect(); without a runner, detect() runs here directly.
    const bool completed = runDetection_ ? runDetection_() : detect();
    if (completed)
        save(); // a file that cannot be written leaves the report on screen
}

bool HardwareReport::detect() {
    QStringList report = GetHardwareInfo(services_.os.management.get(), services_.os.commands.get());
    const std::optional<QString> system = computerSystemText(services_.os.management.get());
    if (system)
        report += computerSystemLines(*system);
    setLines(std::move(report));
    // The summary lines stay on screen even when this returns false, but redetect will not save
    // them.
    return system.has_value();
}

bool HardwareReport::save() const {
    return saveHardwareReport(services_, lines_);
}

bool HardwareReport::copyToClipboard() const {
    return services_.ui.clipboard->setText(reportText(lines_));
}

void HardwareReport::setDetectionRunner(std::function<bool()> run) {
    runDetection_ = std::move(run);
}

void HardwareReport::setLines(QStringList lines) {
    lines_ = std::move(lines);
    emit changed();
}
