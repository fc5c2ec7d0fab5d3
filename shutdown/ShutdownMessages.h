/*
 * Builds the message boxes that the scheduler and its reminder popup show when a start, a postpone
 * or a close is refused. Each call makes a fresh box with its text, caption and icon.
 */
#pragma once

#include "platform/ui/AppTitle.h"
#include "platform/ui/BoxMessage.h"
#include "platform/ui/UiServices.h"

#include <QString>

// The message boxes of the scheduler and its popup.
namespace shutdown_messages {
inline BoxMessage invalidInput() {
    return {QStringLiteral("您输入的数据有误，请您重新填写！"), QStringLiteral("错误"), MessageIcon::Warning};
}
inline BoxMessage noDuration() {
    return {QStringLiteral("您还没有设定倒计时的时间！"), QStringLiteral("提示"), MessageIcon::Warning};
}
inline BoxMessage timePassed() {
    return {QStringLiteral("您设定的时间已过"), QStringLiteral("错误-604"), MessageIcon::Information};
}
inline BoxMessage taskRunning() {
    return {QStringLiteral("自动关机任务还在进行中，请先取消任务再尝试关闭本工具"), QStringLiteral("提示"),
            MessageIcon::Information};
}
inline BoxMessage noPostponeAmount() {
    // Unlike the other boxes, this one takes the program's title from appTitle() as its caption
    // and shows no icon.
    return {QStringLiteral("您还没有选择要推迟的时间！"), appTitle(), MessageIcon::None};
}
inline BoxMessage postponeFailed() {
    return {QStringLiteral("未知错误导致推迟失败！"), QStringLiteral("错误-601"), MessageIcon::Information};
}
} // namespace shutdown_messages
