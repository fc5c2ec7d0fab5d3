/*
 * Hands each navigated address to the desktop's protocol handler, without showing anything.
 */
#include "webwindows/QqChatBrowser.h"

#include "launchers/WebHyperlink.h"

QqChatBrowser::QqChatBrowser(Services& services, QWidget* parent) : QWidget(parent), services_(services) {}

void QqChatBrowser::Navigate(const QString& url) {
    openHyperlink(services_, url);
}
