#pragma once

#include <memory>

class Form;
class FormRegistry;
struct Services;

// One factory per window; each lives beside its window. A factory that returns null means the window
// cannot be created, which its launcher reports as a failure.
using FormFactory = std::unique_ptr<Form> (*)(Services&, FormRegistry&);

std::unique_ptr<Form> makeMainForm(Services&, FormRegistry&);          // Form1
std::unique_ptr<Form> makeShutdownForm(Services&, FormRegistry&);      // 关机
std::unique_ptr<Form> makeReminderPopupForm(Services&, FormRegistry&); // 消息
std::unique_ptr<Form> makeAmountForm(Services&, FormRegistry&);        // 金额
std::unique_ptr<Form> makePasswordForm(Services&, FormRegistry&);      // 密码
std::unique_ptr<Form> makeMagnifierForm(Services&, FormRegistry&);     // 放大镜
std::unique_ptr<Form> makeResolutionForm(Services&, FormRegistry&);    // 分辨率
std::unique_ptr<Form> makeDetectionForm(Services&, FormRegistry&);     // 检测
std::unique_ptr<Form> makeMusicPlayerForm(Services&, FormRegistry&);   // 音乐播放器
std::unique_ptr<Form> makeQqChatForm(Services&, FormRegistry&);        // QQ聊天
std::unique_ptr<Form> makeEncyclopediaForm(Services&, FormRegistry&);  // 电脑百科

// Registers every window of the application.
void registerAllForms(Services& services, FormRegistry& registry);
