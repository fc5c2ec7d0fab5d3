#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QVariantMap>

// One call to the portal whose answer comes later: the call returns a request object, and that object's
// Response signal carries the result. The signal is listened to before the call is sent, at the path the
// portal will use, so the answer cannot slip past.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    enum Response : uint { Success = 0, Cancelled = 1, Ended = 2 };

    // Calls `method` of `interface` with `arguments` followed by `options`, to which a handle token is added
    // unless they hold one already.
    PortalRequest(QDBusConnection bus, const QString& interface, const QString& method,
                  QVariantList arguments, QVariantMap options, QObject* parent);
    // A request still open is withdrawn (the portal closes its dialog).
    ~PortalRequest() override;

    // The object path a portal answer names its session by; sent as a path or as a string.
    static QString sessionHandleIn(const QVariantMap& results);

signals:
    void answered(uint response, const QVariantMap& results);
    void callFailed(const QDBusError& error);

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    void listen(const QString& path);
    void stopListening();

    QDBusConnection bus_;
    QString path_;
    bool open_ = true;
};
