#pragma once

#include "launchers/WebAddresses.h"

#include <QString>

#include <vector>

// The six engines of the menu "搜索": the item's objectName (its caption), the engine's host and the path
// and query around the keyword. The keyword goes in exactly as typed: no trimming, no encoding.
struct SearchEngine {
    QString item;
    WebHost host;
    QString path;
    QString beforeKeyword;
    QString afterKeyword; // "{pid}" stands for the Taobao partner id
};

const std::vector<SearchEngine>& searchEngines();
QString searchEngineUrl(const WebSettings& settings, const SearchEngine& engine, const QString& keyword);

// The QQ client's own protocol: a chat window with this number.
QString chatUrl(const QString& number);
// A QQ number has 6 to 13 characters; which characters is the client's business.
bool isAcceptableQqNumber(const QString& number);
