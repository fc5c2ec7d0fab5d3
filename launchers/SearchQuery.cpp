/*
 * Holds the search keyword and builds result addresses from it; an unchanged keyword emits
 * nothing, and popUpEngines only passes the point on as a signal.
 */
#include "launchers/SearchQuery.h"

#include "launchers/WebUrls.h"

SearchQuery::SearchQuery(const WebSettings& web) : web_(web) {}

void SearchQuery::setKeyword(const QString& keyword) {
    if (keyword == keyword_)
        return;
    keyword_ = keyword;
    emit keywordChanged(keyword_);
}

QString SearchQuery::search360Url() const {
    return ::search360Url(web_, keyword_);
}

QString SearchQuery::engineUrl(const SearchEngine& engine) const {
    return searchEngineUrl(web_, engine, keyword_);
}

void SearchQuery::popUpEngines(QPoint at) {
    emit enginesMenuRequested(at);
}
