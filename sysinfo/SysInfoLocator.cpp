/*
 * Finds and starts the System Information tool from two registry values. locateTool uses the
 * MSINFO PATH value as stored when there is one. Otherwise it builds MSINFO32.EXE under the Shared
 * Tools Location folder and accepts that path only if the file exists. commandLineFor then quotes
 * a path with blanks. GetKeyValue serves both lookups and decodes the raw bytes by value type.
 */
#include "sysinfo/SysInfoLocator.h"

#include "platform/ui/AppTitle.h"
#include "platform/ui/Services.h"

#include <optional>

namespace {
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_DWORD = 4;
// A value larger than this is refused whole, not truncated.
constexpr size_t valueBufferBytes = 1024;

const QString msinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString toolsLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// A path with blanks would be split into several words when started as a command line.
std::string commandLineFor(const Services& services, const QString& toolPath) {
    const std::string path = toolPath.toStdString();
    // Quoted only when it is not already quoted and names an existing file; otherwise the text is
    // passed as it stands.
    if (toolPath.contains(QLatin1Char(' ')) && !toolPath.startsWith(QLatin1Char('"')) &&
        services.os.registry->fileExists(path))
        return '"' + path + '"';
    return path;
}

std::optional<QString> locateTool(const Services& services) {
    QString value;
    if (GetKeyValue(services, HKEY_LOCAL_MACHINE_ROOT, msinfoKey, QStringLiteral("PATH"), value))
        return value; // started as stored
    if (!GetKeyValue(services, HKEY_LOCAL_MACHINE_ROOT, toolsLocationKey, QStringLiteral("MSINFO"), value))
        return std::nullopt;
    const std::string path = services.os.registry->fileInFolder(value.toStdString(), "\\MSINFO32.EXE");
    if (!services.os.registry->fileExists(path))
        return std::nullopt;
    return QString::fromStdString(path);
}
} // namespace

bool GetKeyValue(const Services& services, uint32_t rootKey, const QString& keyPath, const QString& valueName,
                 QString& result) {
    // Without a registry service the value counts as unreadable, and the result is cleared as for
    // any other failure.
    const std::optional<RegistryValue> value =
        services.os.registry
            ? services.os.registry->queryValue(rootKey, keyPath.toStdString(), valueName.toStdString())
            : std::nullopt;
    if (!value || value->data.size() > valueBufferBytes) {
        result.clear();
        return false;
    }
    std::string data = value->data;
    if (!data.empty() && data.back() == '\0') // stored with its terminating zero
        data.pop_back();
    if (value->type == REG_SZ) {
        result = services.fromAnsi(QByteArray::fromStdString(data));
    } else if (value->type == REG_DWORD) {
        uint32_t number = 0; // little-endian, as stored
        // Reads up to four bytes, lowest first: bytes 2A 01 00 00 give 0x12A, shown as "&h12A".
        for (size_t i = 0; i < value->data.size() && i < 4; ++i)
            number |= uint32_t(static_cast<unsigned char>(value->data[i])) << (8 * i);
        result = QStringLiteral("&h") + QString::number(number, 16).toUpper();
    }
    return true;
}

void StartSysInfo(const Services& services, QWidget* parent) {
    const std::optional<QString> tool = locateTool(services);
    if (tool && services.os.commands->startCommandLine(commandLineFor(services, *tool), WindowStyle::Normal))
        return;
    services.message(parent, QStringLiteral("此时系统信息不可用"), appTitle(), MessageIcon::None);
}
