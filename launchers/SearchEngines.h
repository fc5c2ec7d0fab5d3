#pragma once

#include "launchers/WebAddresses.h"

#include <QString>

#include <vector>

// The six other engines of the search box, the items of the menu "搜索" of the window QQ聊天: the item's
// objectName (its caption), the engine's host and the path and query around the keyword. The keyword goes
// in exactly as typed: no trimming, no encoding.
struct SearchEngine {
    QString item;
    WebHost host;
    QString path;
    QString beforeKeyword;
    QString afterKeyword; // "{pid}" stands for the Taobao partner id
};

const std::vector<SearchEngine>& searchEngines();
QString searchEngineUrl(const WebSettings& settings, const SearchEngine& engine, const QString& keyword);
