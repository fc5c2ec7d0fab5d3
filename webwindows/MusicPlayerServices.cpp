/*
 * Holds the fixed tables of the player's menus and the web services behind their items, and builds
 * each service's address from the settings.
 */
#include "webwindows/MusicPlayerServices.h"

namespace {
const MusicMenu menus[] = {
    {"播放器选择", "MP3播放器"},
    {"电台", "电台"},
    {"MV", "MV"},
    {"操作", "操作"},
};

// The first field is the menu's index in menus above. Only 0 to 2 occur, so the fourth menu has no
// service. Entries are in menu order, and the first is the default page.
const MusicService services[] = {
    {0, "酷狗音乐", "酷狗音乐", "web.kugou.com", "/360desk.html"},
    {0, "QQ音乐", "QQ音乐", "y.qq.com", "/webplayer"},
    {0, "亦歌音乐", "亦歌音乐", "www.1g1g.com", "/"},
    {0, "多米音乐", "多米音乐", "www.duomi.com", "/webapp/"},
    {0, "九酷听听", "9酷听听", "www.9ku.com", "/hao123/"},
    {0, "一听音乐", "一听音乐", "www.1ting.com", "/api/hao123/"},
    {0, "虾米音乐", "虾米音乐", "www.xiami.com", "/player/app360"},
    {1, "豆瓣FM", "豆瓣FM", "douban.fm", "/partner/playerhao123"},
    {1, "酷狗电台", "酷狗电台", "www.kugou.com", "/radio/"},
    {1, "酷我电台", "酷我电台", "www.kuwo.cn", "/webmusic/kuwodt/diantai123.html"},
    {1, "百度随身听", "百度随身听", "fm.baidu.com", "/?embed=hao123"},
    {1, "多米电台", "多米电台", "www.duomi.com", "/webradio/hao123/"},
    {1, "虾米电台", "虾米电台", "www.xiami.com", "/kuang/hao123/"},
    {1, "瓦贝电台", "贝瓦电台", "www.beva.com", "/hao123/fm/index.html"},
    {2, "音悦TV", "音悦TV", "www.yinyuetai.com", "/baidu/hao123"},
};
} // namespace

std::span<const MusicMenu> musicMenus() {
    return menus;
}
std::span<const MusicService> musicServices() {
    return services;
}

const MusicService* findMusicService(const QString& name) {
    // Matched against name, not caption. The first match wins, and an unknown name gives null.
    for (const MusicService& service : services)
        if (name == QString::fromUtf8(service.name))
            return &service;
    return nullptr;
}

QString musicServiceUrl(const WebSettings& settings, const MusicService& service) {
    QString base = settings.musicServiceBase;
    if (base.isEmpty())
        base = QStringLiteral("http://") + QString::fromUtf8(service.host);
    // Every path starts with a slash, so cutting the base's trailing slashes joins them with
    // exactly one: base "X//" and path "/p" give "X/p".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QString::fromUtf8(service.path);
}

QString defaultMusicPage(const WebSettings& settings) {
    return musicServiceUrl(settings, services[0]);
}
