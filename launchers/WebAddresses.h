#pragma once

// The hosts of every web address the program opens, in one table, and the one web setting that is not a
// host (the Taobao partner id).
//
// Every value can be replaced at run time through WebSettings::hostOverrides: entries "key=value" separated
// by ';', where key is a row's key below, "*" for every host at once, or "taobao-pid". Tests use it to point
// every address at the loopback.

#include "platform/ui/WebSettings.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <array>

enum class WebHost {
    So360Search,
    Hao123,
    Duote,
    Hao360,
    La11,
    Sogou123,
    HaoQq,
    Duba,
    GoogleCn,
    SiteBaidu,
    W46,
    W1166,
    TaoWangzhi,
    W726,
    W568,
    W1616,
    W1122,
    Jingcai,
    MakerHome,
    MakerPages,
    BaiduSearch,
    YoudaoSearch,
    SogouSearch,
    YahooSearch,
    TaobaoSearch,
    GoogleSearch,
};

struct WebHostRow {
    WebHost id;
    const char* key;  // name used by the override
    const char* host; // ordinary public host of the service
};

inline constexpr std::array<WebHostRow, 26> webHostTable{{
    {WebHost::So360Search, "so360", "www.so.com"},
    {WebHost::Hao123, "hao123", "www.hao123.com"},
    {WebHost::Duote, "duote", "www.duote.com"},
    {WebHost::Hao360, "hao360", "hao.360.com"},
    {WebHost::La11, "la11", "www.la11.com"},
    {WebHost::Sogou123, "sogou123", "123.sogou.com"},
    {WebHost::HaoQq, "haoqq", "hao.qq.com"},
    {WebHost::Duba, "duba", "www.duba.com"},
    {WebHost::GoogleCn, "googlecn", "www.google.cn"},
    {WebHost::SiteBaidu, "sitebaidu", "site.baidu.com"},
    {WebHost::W46, "w46", "www.46.com"},
    {WebHost::W1166, "w1166", "www.1166.com"},
    {WebHost::TaoWangzhi, "taowangzhi", "www.taowangzhi.com"},
    {WebHost::W726, "w726", "www.726.com"},
    {WebHost::W568, "w568", "www.568.com"},
    {WebHost::W1616, "w1616", "www.1616.net"},
    {WebHost::W1122, "w1122", "www.1122.com"},
    {WebHost::Jingcai, "jingcai", "www.zgjcwz.com"},
    // The maker's site: its home page and its article pages live on two addresses.
    {WebHost::MakerHome, "maker-home", "www.qinghe-soft.example"},
    {WebHost::MakerPages, "maker-pages", "soft.qinghe-soft.example"},
    {WebHost::BaiduSearch, "baidu", "www.baidu.com"},
    {WebHost::YoudaoSearch, "youdao", "www.youdao.com"},
    {WebHost::SogouSearch, "sogou", "www.sogou.com"},
    {WebHost::YahooSearch, "yahoo", "search.cn.yahoo.com"},
    {WebHost::TaobaoSearch, "taobao", "s.taobao.com"},
    {WebHost::GoogleSearch, "google", "www.google.com.hk"},
}};

inline constexpr const char* defaultTaobaoPartnerId = "mm_10352817_0_0";

// The value of key in an override text ("key=value;key=value"); null when the key is not there.
inline QString webSettingFrom(const QString& overrides, const QString& key) {
    for (const QString& entry : overrides.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals > 0 && entry.left(equals).trimmed() == key)
            return entry.mid(equals + 1).trimmed();
    }
    return QString();
}

inline QString webHostKey(WebHost id) {
    for (const WebHostRow& row : webHostTable)
        if (row.id == id)
            return QString::fromLatin1(row.key);
    return QString();
}

inline QString webHostFrom(const QString& overrides, WebHost id) {
    for (const WebHostRow& row : webHostTable) {
        if (row.id != id)
            continue;
        for (const QString& key : {QString::fromLatin1(row.key), QStringLiteral("*")}) {
            const QString value = webSettingFrom(overrides, key);
            if (!value.isEmpty())
                return value;
        }
        return QString::fromLatin1(row.host);
    }
    return QString();
}

// The partner id is "mm_" and three groups of digits joined by '_'; a value of another form is ignored.
inline QString taobaoPartnerIdFrom(const QString& overrides) {
    static const QRegularExpression form(QStringLiteral("^mm_\\d+_\\d+_\\d+$"));
    const QString value = webSettingFrom(overrides, QStringLiteral("taobao-pid"));
    return form.match(value).hasMatch() ? value : QString::fromLatin1(defaultTaobaoPartnerId);
}

// An unencrypted web address on a host of the table; pathAndQuery begins with '/'.
inline QString webUrl(const WebSettings& settings, WebHost id, const QString& pathAndQuery) {
    return QStringLiteral("http://") + webHostFrom(settings.hostOverrides, id) + pathAndQuery;
}
