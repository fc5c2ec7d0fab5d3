#include "sysinfo/HardwareInfo.h"

#include "platform/CommandRunner.h"
#include "platform/ManagementService.h"
#include "sysinfo/MemoryGrouping.h"

namespace {
std::vector<ManagementInstance> instancesOf(ManagementService* management, const char* className) {
    if (!management)
        return {};
    return management->instancesOf(className).value_or(std::vector<ManagementInstance>{});
}

std::optional<QString> textOf(const ManagementInstance& instance, const char* property) {
    const ManagementValue* value = instance.find(property);
    if (!value || !value->text)
        return std::nullopt;
    return QString::fromStdString(*value->text);
}

// Each instance with a value overwrites the slot: with several, the last one reported stays.
void fillSlot(QString& slot, ManagementService* management, const char* className, const char* property,
              const QString& prefix) {
    for (const ManagementInstance& instance : instancesOf(management, className))
        if (const auto value = textOf(instance, property))
            slot = prefix + *value;
}
} // namespace

QStringList GetHardwareInfo(ManagementService* management, CommandRunner* commands) {
    QStringList summary(hardwareSummarySlots);
    // Asks the Windows management service to start if it is stopped; nobody waits for it, and other
    // platforms have nothing to start.
    if (commands)
        commands->startTool(ToolCommand{"%comspec% /c net start winmgmt", {}}, WindowStyle::Hidden);
    // The queries of one detection share the backend's lookups (the device name lists are read once).
    const auto batch = management ? management->beginBatch() : nullptr;

    fillSlot(summary[0], management, "Win32_BaseBoard", "Product", QStringLiteral("主板:"));
    fillSlot(summary[1], management, "Win32_Processor", "Name", QStringLiteral("cpu:"));

    MemoryGrouping memory;
    const std::vector<ManagementInstance> modules = instancesOf(management, "Win32_PhysicalMemory");
    for (const ManagementInstance& module : modules) {
        const ManagementValue* capacity = module.find("capacity");
        memory.addModule(capacity ? capacity->text : std::nullopt);
    }
    if (modules.empty()) {
        for (const ManagementInstance& system : instancesOf(management, "Win32_ComputerSystem"))
            if (const auto total = textOf(system, "TotalPhysicalMemory"))
                memory.setSystemTotal(total->toDouble());
    }
    summary[2] = memory.line();

    fillSlot(summary[3], management, "Win32_DiskDrive", "Model", QStringLiteral("硬盘:"));
    fillSlot(summary[4], management, "Win32_VideoController", "Description", QStringLiteral("显卡:"));

    // Only wired LAN connections: Chinese Windows names them "本地连接", with or without a number.
    for (const ManagementInstance& adapter : instancesOf(management, "Win32_NetworkAdapter")) {
        const auto connection = textOf(adapter, "NetConnectionID");
        const auto name = textOf(adapter, "Name");
        if (connection && connection->startsWith(QStringLiteral("本地连接")) && name)
            summary[5] = QStringLiteral("网卡:") + *name;
    }
    return summary;
}
