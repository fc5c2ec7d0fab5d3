#pragma once

#include "webwindows/MusicBrowser.h"

#include <QStringList>
#include <QWidget>

// A page area in place of the web engine's: it records what it is asked, its address is the last one it was
// sent to, and it reports a failed renderer when the test says so.
class FakeMusicBrowser : public QWidget, public MusicBrowser {
public:
    explicit FakeMusicBrowser(QWidget* parent) : QWidget(parent) {}

    QStringList navigations;
    int refreshes = 0;
    std::function<void()> pageFailure;
    QByteArray cookieText;
    bool navigatedBeforeCookies = false; // cookies handed over after the first navigation

    QWidget* widget() override { return this; }
    void navigate(const QString& url) override { navigations << url; }
    void refresh() override { ++refreshes; }
    QString currentUrl() const override { return navigations.value(navigations.size() - 1); }
    void removeScrollBars() override {}
    void setDocumentCompleteHandler(std::function<void()>) override {}
    void setPageFailureHandler(std::function<void()> handler) override { pageFailure = std::move(handler); }
    QByteArray cookies() const override { return cookieText; }
    void takeCookies(const QByteArray& cookies) override {
        navigatedBeforeCookies = !navigations.isEmpty();
        cookieText = cookies;
    }
};
