/*
 * Lists the rows of the page 功能大全 once, in page order: each row pairs a title and description with
 * its button's object name and caption, what the button does, the form it shows, which failure it
 * reports and its icon.
 */
#include "launchers/FeatureList.h"

const std::vector<FeatureRow>& featureRows() {
    using A = FeatureRow::Action;
    using F = FeatureRow::Failure;
    const QString open = QStringLiteral("打开");
    // Built on the first call only, copying open into the rows then; rows that show no window
    // (IpReport, MakerDownload) leave formName empty with {}, and the last row's button reads 下载
    // instead.
    static const std::vector<FeatureRow> rows = {
        {"金额大小写转换器", "帮您快速的将货币金额由数字转为中文大写", "Command10", open, A::ShowWindow,
         "金额", F::M301, ":/art/feature-rmb.svg"},
        {"本机IP查询",
         "帮您查询电脑中的IP地址、子网掩码以及广播地址",
         "Command11",
         open,
         A::IpReport,
         {},
         F::M261,
         ":/art/feature-ip.svg"},
        {"随机高级密码生成器", "能够产生随机、高强度的密码", "Command12", open, A::ShowWindow, "密码",
         F::M301, ":/art/feature-password.svg"},
        {"QQ聊天", "输入对方的密码，即可开始与他聊天（需对方开通QQ在线状态）", "Command13", open,
         A::ShowWindow, "QQ聊天", F::M301, ":/art/feature-qq.svg"},
        {"屏幕分辨率设置工具", "快速的帮助您设置电脑屏幕分辨率", "Command14", open, A::ShowWindow, "分辨率",
         F::M301, ":/art/feature-resolution.svg"},
        {"屏幕放大镜", "电脑屏幕放大镜", "Command15", open, A::ShowWindow, "放大镜", F::M301,
         ":/art/feature-magnifier.svg"},
        {"在线音乐播放器", "无需安装音乐播放器，在线播放音乐", "Command16", open, A::ShowWindow, "音乐播放器",
         F::M301, ":/art/feature-music.svg"},
        {"多功能关机小工具", "功能强大的关机小助手，多种模式可供选择", "Command17", open, A::ShowWindow,
         "关机", F::None, ":/art/feature-shutdown.svg"},
        {"青禾文件整理助手",
         "按类型与日期一键整理下载文件夹，告别杂乱桌面",
         "Command52",
         QStringLiteral("下载"),
         A::MakerDownload,
         {},
         F::None,
         ":/art/feature-download.svg"},
    };
    return rows;
}
