#pragma once

#include <QString>

#include <vector>

// The menus of the window 电脑百科. Each item's objectName is its caption; an item with a path shows that
// article file of the data folder (the path exactly as installed, backslashes and all), the item without
// one is "退出".
struct ArticleItem {
    QString caption;
    QString path;
};

struct ArticleMenu {
    QString caption;
    std::vector<ArticleItem> items;
};

const std::vector<ArticleMenu>& encyclopediaMenus();
