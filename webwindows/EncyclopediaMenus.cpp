/*
 * Holds the fixed menu layout of the encyclopedia window as a table built on the first call and
 * returned by reference afterwards. Each article item pairs its caption with a data-folder path
 * under \system\text\; the 文件 menu holds the one item without a path, and the 关于 items point at
 * files at the top of the folder.
 */
#include "webwindows/EncyclopediaMenus.h"

namespace {
ArticleItem article(const char* caption, const char* fileName) {
    // The backslash prefix is kept verbatim, and readArticle hands the path to the data folder as
    // it stands.
    return {QString::fromUtf8(caption), QStringLiteral("\\system\\text\\") + QString::fromUtf8(fileName)};
}
} // namespace

// Several file names differ from their captions; they are the names of the installed files.
const std::vector<ArticleMenu>& encyclopediaMenus() {
    // A function-local static, built once on the first call; the returned reference stays valid
    // for the rest of the program.
    static const std::vector<ArticleMenu> menus = {
        {QStringLiteral("文件"), {{QStringLiteral("退出"), QString()}}},
        {QStringLiteral("电脑常识"),
         {article("运行命令大全", "运行命令大全.txt"), article("电脑小知识集锦", "电脑小知识集锦.txt"),
          article("电脑快捷键大全", "电脑快捷键大全.txt"),
          article("电脑报警声音详解", "电脑报警声音详解.txt"),
          article("计算机硬件基础知识", "电脑硬件基础知识.txt"),
          article("计算机常用路径", "计算机常用路径.txt"),
          article("计算机常用英文词汇", "计算机常用英语词汇.txt"), article("CMD命令大全", "CMD命令大全.txt"),
          article("IPC知识大全", "IPC知识大全.txt")}},
        {QStringLiteral("电脑技巧"),
         {article("查对方QQ的IP地址", "查询对方qqip地址.txt"), article("系统优化方法", "系统优化方法.txt"),
          article("防黑客必备知识", "防黑客必备知识 .txt"),
          article("电脑系统维护小知识", "电脑系统维护小知识.txt"),
          article("局域网内打印机共享方法", "局域网内打印机共享方法.txt")}},
        {QStringLiteral("故障解决"),
         {article("电脑无法开机处理办法", "电脑无法开机处理方法.txt"),
          article("能登QQ但网页打不开", "QQ能上网页打不开.txt"),
          article("IE首页被篡改的解决方法", "IE首页被篡改的解决方法.txt"),
          article("电脑没声音的解决办法", "电脑没声音的解决办法.txt"),
          article("电脑桌面没了怎么办", "桌面没有了怎么办.txt"),
          article("CPU占用过高解决", "CPU使用率高的解决办法.txt"),
          article("应用程序出错的原因与解决", "应用程序出错的原因与解决.txt")}},
        {QStringLiteral("关于"),
         {{QStringLiteral("更新内容"), QStringLiteral("\\更新内容.txt")},
          {QStringLiteral("使用说明"), QStringLiteral("\\使用说明.txt")}}},
    };
    return menus;
}
