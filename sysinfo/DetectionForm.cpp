#include "sysinfo/DetectionForm.h"

#include "forms/FormNames.h"
#include "sysinfo/HardwareReport.h"

namespace {
// The form of 检测: while it exists, the report detects by loading a new instance of its window, so a
// second detection always starts afresh and the last instance stays loaded, hidden.
class DetectionFormOf final : public Form {
public:
    DetectionFormOf(Services& services, FormRegistry& registry, HardwareReport& report)
        : Form(FormNames::detection, services, registry), report_(report) {
        report_.setDetectionRunner([this] {
            discard();
            return load();
        });
    }
    ~DetectionFormOf() override { report_.setDetectionRunner({}); }

protected:
    FormWindow* createWindow() override { return new DetectionForm(*this, report_); }

private:
    HardwareReport& report_;
};
} // namespace

std::unique_ptr<Form> makeDetectionForm(Services& services, FormRegistry& registry, HardwareReport& report) {
    return std::make_unique<DetectionFormOf>(services, registry, report);
}

DetectionForm::DetectionForm(Form& form, HardwareReport& report) : FormWindow(form), report_(report) {
    setWindowTitle(QStringLiteral("Form2"));
}

bool DetectionForm::loadHandler() {
    return report_.detect();
}

void DetectionForm::mouseReleaseEvent(QMouseEvent*) {
    hide();
}
