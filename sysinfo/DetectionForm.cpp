#include "sysinfo/DetectionForm.h"

#include "app/FormFactories.h"
#include "app/forms/FormRegistry.h"
#include "platform/ui/Services.h"
#include "sysinfo/ComputerSystemReport.h"
#include "sysinfo/HardwareInfo.h"

#include <QListWidget>

#include <stdexcept>

std::unique_ptr<Form> makeDetectionForm(Services& services, FormRegistry& registry) {
    return std::make_unique<FormOf<DetectionForm>>(QStringLiteral("检测"), services, registry);
}

QListWidget* hardwareReportList(FormRegistry& registry) {
    Form* main = registry.find(QStringLiteral("Form1"));
    if (!main || !main->window())
        return nullptr;
    return main->window()->findChild<QListWidget*>(QStringLiteral("List1"));
}

DetectionForm::DetectionForm(FormOf<DetectionForm>& form) : FormWindow(form) {
    setWindowTitle(QStringLiteral("Form2"));
}

void DetectionForm::loadHandler() {
    QListWidget* list = hardwareReportList(form().registry());
    if (!list)
        throw std::runtime_error("the main window is not loaded");
    Services& services = form().services();
    list->clear();
    list->addItems(GetHardwareInfo(services.os.management.get(), services.os.commands.get()));
    const std::optional<QString> system = computerSystemText(services.os.management.get());
    if (!system)
        throw std::runtime_error("the computer-system block cannot be read");
    list->addItems(computerSystemLines(*system));
}

void DetectionForm::mouseReleaseEvent(QMouseEvent*) {
    hide();
}
