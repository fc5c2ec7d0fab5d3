#pragma once

#include <QString>

// The names of the windows that other subsystems find, as the form registry knows them: named constants, so a
// misspelt name fails to compile. A window named only by its own subsystem and the window table declares its
// name in this namespace beside its factory.
namespace FormNames {
inline const QString mainWindow = QStringLiteral("Form1");
inline const QString detection = QStringLiteral("检测");
inline const QString qqChat = QStringLiteral("QQ聊天");
inline const QString encyclopedia = QStringLiteral("电脑百科");
} // namespace FormNames
