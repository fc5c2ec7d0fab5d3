#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A message bus of the test's own (dbus-daemon in a temporary folder, listening on a socket there), so a test
// of a desktop service never reaches the user's session bus. It starts no service on demand: the `startable`
// names are only listed as startable, and what the bus starts for them fails at once or, with `Start::Hangs`,
// connects and never takes the name (it goes with the bus), so a call waits for the bus to give up.
class PrivateSessionBus {
public:
    enum class Start { Fails, Hangs };
    explicit PrivateSessionBus(const QStringList& startable = {}, Start start = Start::Fails);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the bus could not be started; error() says why.
    QString address() const { return address_; }
    QString error() const { return error_; }
    // True when the machine has no dbus-daemon at all (a test may skip then, and only then).
    bool missing() const { return missing_; }

    // A new connection to the bus, as a separate program would have; it is closed with the bus.
    QDBusConnection connect(const QString& name = {});

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QString error_;
    bool missing_ = false;
    QStringList connections_;
};

// In a test function: skips the test only where the machine has no dbus-daemon; a bus that did not start
// fails it.
#define REQUIRE_PRIVATE_BUS(bus)                                                                             \
    if ((bus).missing())                                                                                     \
        QSKIP(qPrintable((bus).error()));                                                                    \
    QVERIFY2(!(bus).address().isEmpty(), qPrintable((bus).error()))
