#pragma once

#include "platform/GlobalShortcut.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class QDBusObjectPath;

// F4 through the desktop portal's GlobalShortcuts interface (xdg-desktop-portal 1.18 and later, where the
// desktop's backend has it): a session is created, F4 bound to it as the preferred key (the desktop may ask
// the user), and the portal tells of each activation. Each request answers later through a Request object.
class ShortcutsPortal : public QObject, public GlobalShortcut {
    Q_OBJECT
public:
    explicit ShortcutsPortal(const QDBusConnection& bus);
    ~ShortcutsPortal() override;

    void listen(const ShortcutRequest& request, std::function<void()> pressed,
                std::function<void()> refused) override;
    void stop() override;
    bool isGlobal() const override { return true; }

private slots:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);

private:
    enum class Step { Idle, CreatingSession, Binding, Bound };

    void ask(const QDBusMessage& call, const QString& token, Step step);
    void watchResponse(const QString& requestPath);
    void sessionCreated(const QVariantMap& results);
    void bound(const QVariantMap& results);
    void refuse();
    QString requestPath(const QString& token) const;
    QString nextToken();

    QDBusConnection bus_;
    ShortcutRequest request_;
    std::function<void()> pressed_;
    std::function<void()> refused_;
    Step step_ = Step::Idle;
    QString responsePath_; // the request whose answer is awaited
    QString session_;
    int attempt_ = 0; // counts the listens, so answers to an earlier one are dropped
    int tokens_ = 0;
};
