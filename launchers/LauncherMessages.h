#pragma once

#include "platform/ui/BoxMessage.h"

#include <QString>

// Messages of the launcher pages, shown with the information icon.
inline BoxMessage launcherMessage(const QString& title, const QString& text) {
    return {text, title, MessageIcon::Information};
}

inline const BoxMessage M404 = commandCannotRun();
inline const BoxMessage M301 =
    launcherMessage(QStringLiteral("错误-301"),
                    QStringLiteral("无法打开该文件，请检查软件是否正确安装或您的电脑配置是否正确！"));
inline const BoxMessage M261 =
    launcherMessage(QStringLiteral("错误-261"), QStringLiteral("对不起，您的系统设置不支持此功能！"));
// The run box's failure, with the shut-down command as this system's user types it.
inline BoxMessage runBoxFailure(const QString& shutdownExample) {
    return launcherMessage(QStringLiteral("错误-404"),
                           QStringLiteral("无法执行该命令，请检查拼写是否错误或该命令是否可执行。    "
                                          "               例：想要关机请输入：“%1”")
                               .arg(shutdownExample));
}
inline const BoxMessage M404R = runBoxFailure(QStringLiteral("shutdown.exe -s"));
