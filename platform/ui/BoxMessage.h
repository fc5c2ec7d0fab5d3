#pragma once

#include "platform/ui/UiServices.h"

#include <QString>

// What one message box says: its text, title and icon.
struct BoxMessage {
    QString text;
    QString title;
    MessageIcon icon;
};

// A command this computer cannot run (错误-404), for every window that starts one.
inline BoxMessage commandCannotRun() {
    return {QStringLiteral("您的电脑无法执行该命令"), QStringLiteral("错误-404"), MessageIcon::Information};
}
