/*
 * Holds one static table of every window the program makes, and drives two things from it: the
 * feature list and window registration. Rows with a feature but no factory (the IP report and the
 * download entry) are listed but register no window. Rows with a factory but no feature (the main
 * window, reminder popup, detection and encyclopedia) are registered but not listed. Factories
 * that need a shared model pick it from ProgramModels in a capture-free lambda; the others go
 * through alone, which drops that argument.
 */
#include "app/ToolWindowTable.h"

#include "app/MainWindow.h"
#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "shutdown/ShutdownForms.h"
#include "sysinfo/DetectionForm.h"
#include "utilities/magnifier/MagnifierForm.h"
#include "utilities/password/PasswordForm.h"
#include "utilities/resolution/ResolutionForm.h"
#include "utilities/rmb/AmountForm.h"
#include "webwindows/EncyclopediaForm.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerProcessForm.h"
#include "webwindows/QqChatForm.h"

namespace {
using A = FeatureRow::Action;
using F = FeatureRow::Failure;
// The caption of every row except the download row.
const QString open = QStringLiteral("打开");

// The table's factory for a window that draws no shared model.
template <std::unique_ptr<Form> (*make)(Services&, FormRegistry&)>
std::unique_ptr<Form> alone(Services& services, FormRegistry& registry, ProgramModels&) {
    return make(services, registry);
}

// clang-format off
const FeatureRow amountRow{"金额大小写转换器", "帮您快速的将货币金额由数字转为中文大写", "Command10", open, A::ShowWindow, F::M301, ":/art/feature-rmb.svg", {}};
const FeatureRow ipRow{"本机IP查询", "帮您查询电脑中的IP地址、子网掩码以及广播地址", "Command11", open, A::IpReport, F::M261, ":/art/feature-ip.svg", {}};
const FeatureRow passwordRow{"随机高级密码生成器", "能够产生随机、高强度的密码", "Command12", open, A::ShowWindow, F::M301, ":/art/feature-password.svg", {}};
const FeatureRow qqChatRow{"QQ聊天", "输入对方的密码，即可开始与他聊天（需对方开通QQ在线状态）", "Command13", open, A::ShowWindow, F::M301, ":/art/feature-qq.svg", {}};
const FeatureRow resolutionRow{"屏幕分辨率设置工具", "快速的帮助您设置电脑屏幕分辨率", "Command14", open, A::ShowWindow, F::M301, ":/art/feature-resolution.svg", {}};
const FeatureRow magnifierRow{"屏幕放大镜", "电脑屏幕放大镜", "Command15", open, A::ShowWindow, F::M301, ":/art/feature-magnifier.svg", {}};
const FeatureRow musicPlayerRow{"在线音乐播放器", "无需安装音乐播放器，在线播放音乐", "Command16", open, A::ShowWindow, F::M301, ":/art/feature-music.svg", {}};
const FeatureRow shutdownRow{"多功能关机小工具", "功能强大的关机小助手，多种模式可供选择", "Command17", open, A::ShowWindow, F::None, ":/art/feature-shutdown.svg", {}};
const FeatureRow makerDownloadRow{"青禾文件整理助手", "按类型与日期一键整理下载文件夹，告别杂乱桌面", "Command52", QStringLiteral("下载"), A::MakerDownload, F::None, ":/art/feature-download.svg", {}};

// 功能大全 lists its rows in this order.
const ToolWindowRow table[] = {
    {alone<makeAmountForm>,             &FormNames::amount,        &amountRow},
    {nullptr,                           nullptr,                   &ipRow},
    {alone<makePasswordForm>,           &FormNames::password,      &passwordRow},
    {[](Services& s, FormRegistry& r, ProgramModels& m) { return makeQqChatForm(s, r, m.search); },
                                        &FormNames::qqChat,        &qqChatRow},
    {alone<makeResolutionForm>,         &FormNames::resolution,    &resolutionRow},
    {alone<makeMagnifierForm>,          &FormNames::magnifier,     &magnifierRow},
    {alone<makeMusicPlayerProcessForm>, &FormNames::musicPlayer,   &musicPlayerRow},
    {[](Services& s, FormRegistry& r, ProgramModels& m) { return makeShutdownForm(s, r, m.shutdownTask); },
                                        &FormNames::shutdown,      &shutdownRow},
    {nullptr,                           nullptr,                   &makerDownloadRow},
    {makeMainForm,                      &FormNames::mainWindow,    nullptr},
    {[](Services& s, FormRegistry& r, ProgramModels& m) { return makeReminderPopupForm(s, r, m.shutdownTask); },
                                        &FormNames::reminderPopup, nullptr},
    {[](Services& s, FormRegistry& r, ProgramModels& m) { return makeDetectionForm(s, r, m.hardwareReport); },
                                        &FormNames::detection,     nullptr},
    {alone<makeEncyclopediaForm>,       &FormNames::encyclopedia,  nullptr},
};
// clang-format on
} // namespace

const std::vector<FeatureRow>& featureRows() {
    // Built on the first call and kept for the program's life. Each listed row is copied and given
    // its table name as formName, so a window row knows which registered window to show. Rows
    // without a name keep the empty formName they were declared with.
    static const std::vector<FeatureRow> rows = [] {
        std::vector<FeatureRow> listed;
        for (const ToolWindowRow& row : table) {
            if (!row.feature)
                continue;
            listed.push_back(*row.feature);
            if (row.name)
                listed.back().formName = *row.name;
        }
        return listed;
    }();
    return rows;
}

void registerAllForms(Services& services, ProgramModels& models, FormRegistry& registry) {
    // Walks the table in order and skips rows without a factory; a factory that returns null adds
    // nothing to the registry.
    for (const ToolWindowRow& row : table)
        if (row.make)
            if (std::unique_ptr<Form> form = row.make(services, registry, models))
                registry.add(std::move(form));
}
