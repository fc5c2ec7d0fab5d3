#pragma once

#include "launchers/SearchEngines.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <vector>

// The search of the main page, shared by the two windows that take part in it: the keyword of the main
// window's box, the engines it is searched with, and the box's request that the holder of the other
// engines' menu (the window QQ聊天) pops it up. It outlives both windows.
class SearchQuery : public QObject {
    Q_OBJECT
public:
    explicit SearchQuery(const WebSettings& web);

    // The text of the main window's box as it stands; empty while that window is closed.
    const QString& keyword() const { return keyword_; }
    void setKeyword(const QString& keyword);

    // The result pages for the keyword, which goes in exactly as typed.
    QString search360Url() const;
    const std::vector<SearchEngine>& engines() const { return searchEngines(); }
    QString engineUrl(const SearchEngine& engine) const;

    // Asks the holder of the other engines' menu to pop it up at this point of the screen.
    void popUpEngines(QPoint at);

signals:
    void keywordChanged(const QString& keyword);
    void enginesMenuRequested(QPoint at);

private:
    const WebSettings& web_;
    QString keyword_;
};
