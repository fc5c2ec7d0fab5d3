#pragma once

#include <QString>

// Messages of the launcher pages: title and text, shown with the information icon.
struct LauncherMessage {
    QString title;
    QString text;
};

inline const LauncherMessage M404{QStringLiteral("错误-404"), QStringLiteral("您的电脑无法执行该命令")};
inline const LauncherMessage M301{
    QStringLiteral("错误-301"),
    QStringLiteral("无法打开该文件，请检查软件是否正确安装或您的电脑配置是否正确！")};
inline const LauncherMessage M261{QStringLiteral("错误-261"),
                                  QStringLiteral("对不起，您的系统设置不支持此功能！")};
// The run box's failure, with the shut-down command as this system's user types it.
inline LauncherMessage runBoxFailure(const QString& shutdownExample) {
    return {QStringLiteral("错误-404"),
            QStringLiteral("无法执行该命令，请检查拼写是否错误或该命令是否可执行。    "
                           "               例：想要关机请输入：“%1”")
                .arg(shutdownExample)};
}
inline const LauncherMessage M404R = runBoxFailure(QStringLiteral("shutdown.exe -s"));
