#pragma once

#include "forms/Form.h"
#include "forms/FormFactory.h"
#include "forms/FormWindow.h"

class QListWidget;

// 检测: a window that is never shown. Loading it runs the hardware detection, which fills the main
// window's List1 with the report; a failure of the computer-system block fails the load.
class DetectionForm : public FormWindow {
public:
    explicit DetectionForm(FormOf<DetectionForm>& form);
    bool loadHandler() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// 检测, made to be loaded by the hardware report.
std::unique_ptr<Form> makeDetectionForm(Services&, FormRegistry&);

// The main window's report list, or null when the main window is not loaded.
QListWidget* hardwareReportList(FormRegistry& registry);
