#pragma once

#include "forms/Form.h"
#include "forms/FormFactory.h"
#include "forms/FormWindow.h"

class HardwareReport;

// 检测: a window that is never shown. Each detection of the hardware report is the load of a new instance
// of it, whose load handler runs the detection; a failure of the computer-system block fails the load.
class DetectionForm : public FormWindow {
public:
    DetectionForm(Form& form, HardwareReport& report);
    bool loadHandler() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    HardwareReport& report_;
};

// 检测, which runs the detections of the report while it is registered.
std::unique_ptr<Form> makeDetectionForm(Services&, FormRegistry&, HardwareReport& report);
