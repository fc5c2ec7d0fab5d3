#pragma once

#include "launchers/WebAddresses.h"

#include <QString>

#include <vector>

// The 360 search of the main page: the keyword goes in exactly as typed (no trimming, no encoding).
QString search360Url(const WebSettings& settings, const QString& keyword);

// The maker's links: "访问官网", "帮助作者", "下载".
QString makerHomeUrl(const WebSettings& settings);
QString helpAuthorUrl(const WebSettings& settings);
QString downloadPageUrl(const WebSettings& settings);

// One picture link of the page "网海指迷", in the order they stand (row by row, left to right).
struct DirectoryLink {
    QString objectName;
    QString title; // accessible name and tool tip
    WebHost host;
    int row; // 1 to 6
};

const std::vector<DirectoryLink>& directoryLinks();
QString directoryUrl(const WebSettings& settings, const DirectoryLink& link); // the portal's home page
QString directoryLogo(const DirectoryLink& link);                             // resource path of its logo
