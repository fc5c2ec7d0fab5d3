#pragma once

#include <QString>

// The name of every window of the program, as the form registry knows it. Windows find each other by these
// names; each is a function, so a misspelt name fails to compile.
namespace FormNames {
inline QString mainWindow() {
    return QStringLiteral("Form1");
}
inline QString shutdown() {
    return QStringLiteral("关机");
}
inline QString reminderPopup() {
    return QStringLiteral("消息");
}
inline QString amount() {
    return QStringLiteral("金额");
}
inline QString password() {
    return QStringLiteral("密码");
}
inline QString magnifier() {
    return QStringLiteral("放大镜");
}
inline QString resolution() {
    return QStringLiteral("分辨率");
}
inline QString detection() {
    return QStringLiteral("检测");
}
inline QString musicPlayer() {
    return QStringLiteral("音乐播放器");
}
inline QString qqChat() {
    return QStringLiteral("QQ聊天");
}
inline QString encyclopedia() {
    return QStringLiteral("电脑百科");
}
} // namespace FormNames
