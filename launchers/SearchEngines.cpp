/*
 * Keeps the table of the six other search engines and turns one of them plus a keyword into an
 * address: the engine's path, '?', the text before the keyword, the keyword as given and the text
 * after it, passed to webUrl with the engine's host.
 */
#include "launchers/SearchEngines.h"

const std::vector<SearchEngine>& searchEngines() {
    static const std::vector<SearchEngine> engines = {
        {QStringLiteral("百度搜索"), WebHost::BaiduSearch, QStringLiteral("/s"), QStringLiteral("wd="),
         QStringLiteral(" ")},
        {QStringLiteral("有道搜索"), WebHost::YoudaoSearch, QStringLiteral("/search"), QStringLiteral("q="),
         QStringLiteral(" ")},
        {QStringLiteral("搜狗搜索"), WebHost::SogouSearch, QStringLiteral("/web"), QStringLiteral("query="),
         QString()},
        {QStringLiteral("雅虎搜索"), WebHost::YahooSearch, QStringLiteral("/search"), QStringLiteral("p="),
         QStringLiteral(" ")},
        {QStringLiteral("淘宝搜索"), WebHost::TaobaoSearch, QStringLiteral("/browse/search_auction.htm"),
         QStringLiteral("q="),
         QStringLiteral("&pid={pid}&commend=all&search_type=auction&user_action=initiative&f=D9_5_1"
                        "&at_topsearch=1&sort=&spercent=0")},
        {QStringLiteral("谷歌搜索"), WebHost::GoogleSearch, QStringLiteral("/search"),
         QStringLiteral("hl=zh-CN&q="), QString()},
    };
    return engines;
}

QString searchEngineUrl(const WebSettings& settings, const SearchEngine& engine, const QString& keyword) {
    QString after = engine.afterKeyword;
    // Only the Taobao row holds {pid}; elsewhere replace finds nothing. Example: keyword abc with
    // 百度搜索 gives /s?wd=abc followed by one space.
    after.replace(QStringLiteral("{pid}"), taobaoPartnerIdFrom(settings.hostOverrides));
    return webUrl(settings, engine.host,
                  engine.path + QLatin1Char('?') + engine.beforeKeyword + keyword + after);
}
