/*
 * Builds a text report of each Win32_ComputerSystem instance from the management service. Each
 * instance gives labelled property lines, an approximate memory line, more labelled lines and up
 * to two boot options, every line ending in CRLF. Any missing property or unreadable memory size
 * turns the whole report into no result, while a missing boot option list only shortens it.
 * computerSystemLines splits the result back into lines.
 */
#include "sysinfo/ComputerSystemReport.h"

#include "platform/ManagementService.h"

#include <span>

namespace {
const QString crlf = QStringLiteral("\r\n");

// A property's text ("" when it has no value); nothing when the instance has no such property.
std::optional<QString> textOf(const ManagementInstance& instance, const char* property) {
    const ManagementValue* value = instance.find(property);
    if (!value)
        return std::nullopt;
    // A property that is present but has no value gives an empty line after its label instead of
    // failing.
    return value->text ? QString::fromStdString(*value->text) : QString();
}

// Kilobytes of a thousand kilobytes, integer-divided in 64 bits: 4,184,231,936 bytes read "4086".
std::optional<QString> memoryText(const ManagementInstance& instance) {
    const ManagementValue* value = instance.find("totalPhysicalMemory");
    if (!value)
        return std::nullopt;
    // An empty value gives "内存: ~" with no number and no "mb".
    if (!value->text)
        return QString();
    bool ok = false;
    const qulonglong bytes = QString::fromStdString(*value->text).trimmed().toULongLong(&ok);
    // A value that does not parse as an unsigned integer fails the whole report, unlike an empty
    // one.
    if (!ok)
        return std::nullopt;
    return QString::number(bytes / 1024000) + QStringLiteral("mb");
}

// Labelled lines, one per property, appended to text; false when a property cannot be read.
bool appendLabelled(QString& text, const ManagementInstance& instance,
                    std::span<const std::pair<const char*, const char*>> labelled) {
    for (const auto& [label, property] : labelled) {
        const std::optional<QString> value = textOf(instance, property);
        if (!value)
            return false;
        text += QString::fromUtf8(label) + *value + crlf;
    }
    return true;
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
    // The result is nothing when the service is absent or returns no instance list. An empty
    // instance list gives an empty text.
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
    // Each instance's lines follow the previous instance's lines with no separator.
    for (const ManagementInstance& instance : *instances) {
        if (!appendLabelled(text, instance, labelled))
            return std::nullopt;
        const std::optional<QString> memory = memoryText(instance);
        if (!memory)
            return std::nullopt;
        text += QStringLiteral("内存: ~") + *memory + crlf;
        if (!appendLabelled(text, instance, labelledAfterMemory))
            return std::nullopt;
        text += bootOptionLines(instance);
    }
    return text;
}

QStringList computerSystemLines(const QString& text) {
    if (text.isEmpty())
        return {};
    // The text ends in CRLF, so the split leaves an empty last item. An empty text gives an empty
    // list rather than one empty item.
    return text.split(crlf);
}
