#pragma once

#include "platform/ui/WebSettings.h"

#include <QString>

#include <span>

// The four menus of the music player and the services behind their items, in menu order.
struct MusicMenu {
    const char* name; // objectName
    const char* caption;
};

struct MusicService {
    int menu;         // index into musicMenus()
    const char* name; // objectName of the menu item
    const char* caption;
    const char* host; // without scheme; see musicServiceUrl
    const char* path; // path and query, fixed
};

std::span<const MusicMenu> musicMenus();
std::span<const MusicService> musicServices();
const MusicService* findMusicService(const QString& name);

// "http://" + host + path. The settings' music service base (for example "http://127.0.0.1:8080") replaces
// scheme and host of every service, so tests can serve the pages themselves.
QString musicServiceUrl(const WebSettings& settings, const MusicService& service);

// The KuGou desktop player: the page opened when the settings file holds none.
QString defaultMusicPage(const WebSettings& settings);

// Where the player keeps its last page.
inline constexpr char musicSettingsFile[] = "\\system\\记忆\\配置.ini";
inline constexpr char musicSettingsSection[] = "播放器";
inline constexpr char musicSettingsKey[] = "网站";
