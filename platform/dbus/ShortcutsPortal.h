#pragma once

#include "platform/GlobalShortcut.h"
#include "platform/dbus/PortalRequest.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QDBusObjectPath;

// F4 through the desktop portal's GlobalShortcuts interface (xdg-desktop-portal 1.18 and later, where the
// desktop's backend has it): a session is created, F4 bound to it as the preferred key (the desktop may ask
// the user), and the portal tells of each activation.
class ShortcutsPortal : public QObject, public GlobalShortcut {
    Q_OBJECT
public:
    explicit ShortcutsPortal(const QDBusConnection& bus, PortalDeadlines deadlines = {});
    ~ShortcutsPortal() override;

    void listen(const ShortcutRequest& request, std::function<void()> pressed,
                std::function<void()> refused) override;
    void stop() override;
    bool isGlobal() const override { return true; }

private slots:
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);

private:
    // Sends one request; `next` gets a successful answer, anything else refuses the key.
    void ask(const QString& method, const QVariantList& arguments, const QVariantMap& options,
             std::chrono::milliseconds deadline, void (ShortcutsPortal::*next)(const QVariantMap&));
    void sessionCreated(const QVariantMap& results);
    void bound(const QVariantMap& results);
    void refuse();
    QString nextToken();

    QDBusConnection bus_;
    PortalDeadlines deadlines_;
    ShortcutRequest request_;
    std::function<void()> pressed_;
    std::function<void()> refused_;
    QPointer<PortalRequest> pending_; // the request whose answer is awaited
    QString session_;
    int tokens_ = 0;
};
