/*
 * Builds every web address the program opens through webUrl, so each one follows the host
 * overrides of the settings passed in. Also keeps the table of directory portals shown on the page
 * 网海指迷.
 */
#include "launchers/WebUrls.h"

QString search360Url(const WebSettings& settings, const QString& keyword) {
    return webUrl(settings, WebHost::So360Search,
                  QStringLiteral("/s?q=") + keyword + QStringLiteral("&src=360chrome_addr&ie=utf-8"));
}

QString makerHomeUrl(const WebSettings& settings) {
    return webUrl(settings, WebHost::MakerHome, QStringLiteral("/"));
}
QString helpAuthorUrl(const WebSettings& settings) {
    return webUrl(settings, WebHost::MakerPages, QStringLiteral("/col.jsp?id=109"));
}
QString downloadPageUrl(const WebSettings& settings) {
    return webUrl(settings, WebHost::MakerPages, QStringLiteral("/col.jsp?id=105"));
}

// Built once on the first call and never changed, so callers may keep references to its entries,
// as the logo click handlers do. Rows rise down the list: two links in row 1 and three in each
// later row.
const std::vector<DirectoryLink>& directoryLinks() {
    static const std::vector<DirectoryLink> links = {
        {QStringLiteral("hao123"), QStringLiteral("hao123网址之家"), WebHost::Hao123, 1},
        {QStringLiteral("多特"), QStringLiteral("多特网址导航"), WebHost::Duote, 1},
        {QStringLiteral("安全360"), QStringLiteral("360安全网址"), WebHost::Hao360, 2},
        {QStringLiteral("啦11"), QStringLiteral("啦11网址导航"), WebHost::La11, 2},
        {QStringLiteral("搜狗"), QStringLiteral("搜狗网址导航"), WebHost::Sogou123, 2},
        {QStringLiteral("QQ"), QStringLiteral("QQ网址导航"), WebHost::HaoQq, 3},
        {QStringLiteral("金山"), QStringLiteral("金山网址大全"), WebHost::Duba, 3},
        {QStringLiteral("谷歌"), QStringLiteral("谷歌网址导航"), WebHost::GoogleCn, 3},
        {QStringLiteral("百度"), QStringLiteral("百度网站大全"), WebHost::SiteBaidu, 4},
        {QStringLiteral("网46"), QStringLiteral("46网址导航"), WebHost::W46, 4},
        {QStringLiteral("网1166"), QStringLiteral("1166网址导航"), WebHost::W1166, 4},
        {QStringLiteral("淘网址"), QStringLiteral("淘网址"), WebHost::TaoWangzhi, 5},
        {QStringLiteral("网726"), QStringLiteral("726网址导航"), WebHost::W726, 5},
        {QStringLiteral("网568"), QStringLiteral("568网址导航"), WebHost::W568, 5},
        {QStringLiteral("网1616"), QStringLiteral("1616网址导航"), WebHost::W1616, 6},
        {QStringLiteral("网1122"), QStringLiteral("1122网址导航"), WebHost::W1122, 6},
        {QStringLiteral("中国精彩网址"), QStringLiteral("中国精彩网址"), WebHost::Jingcai, 6},
    };
    return links;
}

QString directoryUrl(const WebSettings& settings, const DirectoryLink& link) {
    return webUrl(settings, link.host, QStringLiteral("/"));
}

// The path uses the row's key, not its host, so overrides never change which logo shows: Duote
// gives :/web-links/duote.svg.
QString directoryLogo(const DirectoryLink& link) {
    return QStringLiteral(":/web-links/") + webHostKey(link.host) + QStringLiteral(".svg");
}
