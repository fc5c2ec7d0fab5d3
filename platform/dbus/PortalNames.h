#pragma once

#include <QString>

// Names of the desktop portal on the session bus.
namespace PortalNames {
inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString screenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
inline const QString globalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
inline const QString request = QStringLiteral("org.freedesktop.portal.Request");
inline const QString session = QStringLiteral("org.freedesktop.portal.Session");
inline const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The path at which the portal answers a request made with handle token `token` by the connection
// whose unique name is `uniqueName` (":1.42" answers under "1_42").
QString requestPath(const QString& uniqueName, const QString& token);
} // namespace PortalNames
