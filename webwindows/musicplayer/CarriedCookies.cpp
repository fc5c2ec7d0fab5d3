#include "webwindows/musicplayer/CarriedCookies.h"

#include <QNetworkCookie>
#include <QUrl>
#include <QWebEngineCookieStore>

namespace {
QList<QNetworkCookie>& jar() {
    static QList<QNetworkCookie> cookies;
    return cookies;
}

void forget(const QNetworkCookie& cookie) {
    jar().removeIf([&](const QNetworkCookie& kept) { return kept.hasSameIdentifier(cookie); });
}

void keep(const QNetworkCookie& cookie) {
    forget(cookie); // a changed value comes as the same cookie again
    jar().append(cookie);
}

// Set again as the page set it. A host-only cookie (its domain without a leading dot) comes from its host
// with no domain attribute, so it does not start reaching the host's subdomains.
void restore(QWebEngineCookieStore* store, QNetworkCookie cookie) {
    QUrl origin;
    if (!cookie.domain().startsWith(QLatin1Char('.'))) {
        origin.setScheme(cookie.isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
        origin.setHost(cookie.domain());
        origin.setPath(cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path());
        cookie.setDomain(QString());
    }
    store->setCookie(cookie, origin);
}
} // namespace

void carryCookiesInto(QWebEngineCookieStore* store) {
    for (const QNetworkCookie& cookie : QList<QNetworkCookie>(jar()))
        restore(store, cookie);
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, store, &keep);
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, store, &forget);
}

void stopCarryingCookiesFrom(QWebEngineCookieStore* store) {
    QObject::disconnect(store, &QWebEngineCookieStore::cookieAdded, store, nullptr);
    QObject::disconnect(store, &QWebEngineCookieStore::cookieRemoved, store, nullptr);
}

QByteArray carriedCookies() {
    QByteArrayList lines;
    for (const QNetworkCookie& cookie : jar())
        lines << cookie.toRawForm(QNetworkCookie::Full);
    return lines.join('\n');
}

void carryCookies(const QByteArray& lines, QWebEngineCookieStore* store) {
    for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(lines)) {
        keep(cookie);
        if (store)
            restore(store, cookie);
    }
}
