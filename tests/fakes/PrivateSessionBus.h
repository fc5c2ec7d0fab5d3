#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A message bus of the test's own (dbus-daemon in a temporary folder, listening on a socket there, with no
// service it could start by itself), so a test of a desktop service never reaches the user's session bus.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the bus could not be started; error() says why.
    QString address() const { return address_; }
    QString error() const { return error_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QString error_;
};
