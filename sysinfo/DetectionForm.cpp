#include "sysinfo/DetectionForm.h"

#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "platform/ui/Services.h"
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"

#include <QListWidget>

std::unique_ptr<Form> makeDetectionForm(Services& services, FormRegistry& registry) {
    return std::make_unique<FormOf<DetectionForm>>(FormNames::detection, services, registry);
}

QListWidget* hardwareReportList(FormRegistry& registry) {
    Form* main = registry.find(FormNames::mainWindow);
    if (!main || !main->window())
        return nullptr;
    return main->window()->findChild<QListWidget*>(QStringLiteral("List1"));
}

DetectionForm::DetectionForm(FormOf<DetectionForm>& form) : FormWindow(form) {
    setWindowTitle(QStringLiteral("Form2"));
}

bool DetectionForm::loadHandler() {
    QListWidget* list = hardwareReportList(form().registry());
    if (!list)
        return false; // the main window is not loaded
    Services& services = form().services();
    list->clear();
    list->addItems(GetHardwareInfo(services.os.management.get(), services.os.commands.get()));
    const std::optional<QString> system = computerSystemText(services.os.management.get());
    if (!system)
        return false; // the computer-system block cannot be read
    list->addItems(computerSystemLines(*system));
    return true;
}

void DetectionForm::mouseReleaseEvent(QMouseEvent*) {
    hide();
}
