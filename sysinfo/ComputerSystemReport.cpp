#include "sysinfo/ComputerSystemReport.h"

#include "platform/ManagementService.h"

namespace {
const QString crlf = QStringLiteral("\r\n");

struct ReadFailure {};

QString textOf(const ManagementInstance& instance, const char* property) {
    const ManagementValue* value = instance.find(property);
    if (!value)
        throw ReadFailure{};
    return value->text ? QString::fromStdString(*value->text) : QString();
}

// Kilobytes of a thousand kilobytes, integer-divided in 64 bits: 4,184,231,936 bytes read "4086".
QString memoryText(const ManagementInstance& instance) {
    const ManagementValue* value = instance.find("totalPhysicalMemory");
    if (!value)
        throw ReadFailure{};
    if (!value->text)
        return {};
    bool ok = false;
    const qulonglong bytes = QString::fromStdString(*value->text).trimmed().toULongLong(&ok);
    if (!ok)
        throw ReadFailure{};
    return QString::number(bytes / 1024000) + QStringLiteral("mb");
}

// Boot options 0 and 1, each line starting with U+0005; the first option that cannot be read ends them.
QString bootOptionLines(const ManagementInstance& instance) {
    QString lines;
    const ManagementValue* options = instance.find("SystemStartupOptions");
    for (size_t index = 0; index < 2; ++index) {
        if (!options || !options->list || index >= options->list->size())
            break;
        lines += QChar(5) + QStringLiteral("启动选项") + QString::number(index) + QStringLiteral(" :") +
                 QString::fromStdString((*options->list)[index]) + crlf;
    }
    return lines;
}
} // namespace

std::optional<QString> computerSystemText(ManagementService* management) {
    if (!management)
        return std::nullopt;
    const auto instances = management->instancesOf("Win32_ComputerSystem");
    if (!instances)
        return std::nullopt;
    static const std::pair<const char*, const char*> labelled[] = {
        {"计算机名称: ", "Name"},       {"状态: ", "Status"}, {"类型: ", "SystemType"},
        {"生产厂家: ", "Manufacturer"}, {"型号: ", "Model"},
    };
    static const std::pair<const char*, const char*> labelledAfterMemory[] = {
        {"域: ", "domain"},
        {"当前用户: ", "UserName"},
        {"启动状态", "BootupState"},
        {"该计算机属于", "PrimaryOwnerName"},
        {"系统类型", "CreationClassName"},
        {"计算机类类型", "Description"},
    };
    QString text;
    try {
        for (const ManagementInstance& instance : *instances) {
            for (const auto& [label, property] : labelled)
                text += QString::fromUtf8(label) + textOf(instance, property) + crlf;
            text += QStringLiteral("内存: ~") + memoryText(instance) + crlf;
            for (const auto& [label, property] : labelledAfterMemory)
                text += QString::fromUtf8(label) + textOf(instance, property) + crlf;
            text += bootOptionLines(instance);
        }
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
    return text;
}

QStringList computerSystemLines(const QString& text) {
    if (text.isEmpty())
        return {};
    return text.split(crlf);
}
