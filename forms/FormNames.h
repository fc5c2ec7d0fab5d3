#pragma once

#include <QString>

// The names of the windows that other subsystems find, as the form registry knows them; each is a function, so
// a misspelt name fails to compile. A window named only by its own subsystem and the window table declares its
// name in this namespace beside its factory.
namespace FormNames {
inline QString mainWindow() {
    return QStringLiteral("Form1");
}
inline QString detection() {
    return QStringLiteral("检测");
}
inline QString qqChat() {
    return QStringLiteral("QQ聊天");
}
inline QString encyclopedia() {
    return QStringLiteral("电脑百科");
}
} // namespace FormNames
