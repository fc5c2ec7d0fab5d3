#pragma once

#include <QString>

// Where the program's web addresses point. Read once at start-up from the environment (QH_WEB_SETTINGS and
// QH_MUSIC_SERVICE_BASE), so tests and trials can point every address at the loopback; empty keeps the
// built-in hosts.
struct WebSettings {
    // Entries "key=value" separated by ';': key is a host's key in launchers/WebAddresses.h, "*" for every
    // host at once, or "taobao-pid".
    QString hostOverrides;
    // Replaces scheme and host of every music service (for example "http://127.0.0.1:8080").
    QString musicServiceBase;
};
