/*
 * Builds the object path of a portal request: the sender's unique name, colon dropped and dots
 * made underscores, then the token.
 */
#include "platform/dbus/PortalNames.h"

QString PortalNames::requestPath(const QString& uniqueName, const QString& token) {
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}
